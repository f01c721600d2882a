#pragma once
// Small controls and a fixture for the testkit's tests: a form with two
// windowed controls that log the messages a person's input makes.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "platform/controls/application.h"
#include "platform/controls/forms.h"
#include "platform/testkit/testkit_gtest.h"
#include "platform/windows/win_api.h"

// One message as the control saw it, with the modifier keys as GetKeyState
// reported them while the message was handled.
struct TSeenMessage {
  String Control;
  UINT Msg = 0;
  WPARAM WParam = 0;
  bool Shift = false;
  bool Ctrl = false;
  bool Alt = false;
  bool operator==(const TSeenMessage&) const = default;
};

inline std::ostream& operator<<(std::ostream& Out, const TSeenMessage& M) {
  return Out << "{" << M.Control << " 0x" << std::hex << M.Msg << " w 0x" << M.WParam << std::dec
             << (M.Shift ? " shift" : "") << (M.Ctrl ? " ctrl" : "") << (M.Alt ? " alt" : "")
             << "}";
}

// A focusable windowed control that logs input and focus messages.
class TProbe : public TWinControl {
  DECLARE_CLASS(TProbe, TWinControl)

 public:
  explicit TProbe(TComponent* AOwner) : TWinControl(AOwner) {
    SetTabStop(true);
    SetBounds(0, 0, 60, 24);
  }
  static inline std::vector<TSeenMessage>* Log = nullptr;
  // Only these messages are logged.
  static inline std::vector<UINT> Watched;

 protected:
  void WndProc(TMessage& Message) override {
    if (Log && std::find(Watched.begin(), Watched.end(), Message.Msg) != Watched.end())
      Log->push_back({Name(), Message.Msg, Message.WParam, GetKeyState(VK_SHIFT) < 0,
                      GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_MENU) < 0});
    TWinControl::WndProc(Message);
  }
};

class TestkitFormTest : public testing::Test {
 protected:
  void SetUp() override {
    TProbe::Log = &Seen;
    TProbe::Watched.clear();
    Form = TCustomForm::Create<TForm>(nullptr);
    Form->SetCaption("Probe form");
    Left = AddProbe(Form, "LeftProbe", "&Left", 10);
    Right = AddProbe(Form, "RightProbe", "&Right", 100);
    Form->Show();
  }
  void TearDown() override {
    TProbe::Log = nullptr;
    Form->Free();
    DestroyAllWindows();
  }

  static TProbe* AddProbe(TWinControl* Parent, const String& Name, const String& Caption, int X) {
    auto* Probe = new TProbe(Parent);
    Probe->SetName(Name);
    Probe->SetCaption(Caption);
    Probe->SetLeft(X);
    Probe->SetTop(10);
    Probe->SetParent(Parent);
    return Probe;
  }
  void Watch(std::vector<UINT> Messages) {
    TProbe::Watched = std::move(Messages);
    Seen.clear();
  }

  std::vector<TSeenMessage> Seen;
  TCustomForm* Form = nullptr;
  TProbe* Left = nullptr;
  TProbe* Right = nullptr;
};
