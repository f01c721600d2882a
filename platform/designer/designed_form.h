#pragma once
// TDesignedForm: one form file open in the designer. It reads the file into
// a form in the design state (every component is designing before its
// properties are set), is the form's TFormDesigner, keeps the selection,
// makes, moves and deletes components, and writes the file back.

#include <functional>
#include <memory>
#include <vector>

#include "platform/designer/form_designer.h"

class TComponent;
class TControl;
class TWinControl;

class TDesignedForm : public TFormDesigner {
 public:
  // Reads a form file. The root class may be unregistered: it becomes a
  // proxy form class of that name (proxy_form.h). Raises EFormFileError
  // naming the file and line for a file that cannot be read (a component
  // class that nothing registered among them); no form of it stays alive.
  static std::unique_ptr<TDesignedForm> Open(const String& FileName);
  static std::unique_ptr<TDesignedForm> FromText(const String& Text, const String& FileName);
  // A new, empty form of class TForm1 named Form1, without a file name.
  static std::unique_ptr<TDesignedForm> New();
  ~TDesignedForm() override;
  TDesignedForm(const TDesignedForm&) = delete;
  TDesignedForm& operator=(const TDesignedForm&) = delete;

  const String& FileName() const { return FFileName; }
  // Whether the designer was told of a change since the file was read or written.
  bool IsModified() const { return FModified; }
  // Writes the form file through the platform's atomic write; the old file
  // stays when it fails (EWriteError).
  void Save();
  void SaveAs(const String& FileName);
  String FormText();

  // Drops a new component of Class on the form: named uniquely, a control
  // placed on Parent (the form when null) at X, Y. It becomes the selection.
  TComponent* CreateComponent(TClass Class, TWinControl* Parent, int X, int Y);
  // Frees the selected components (never the form itself).
  void DeleteSelection();
  // Moves the selected controls (never the form) by DX, DY.
  void MoveSelection(int DX, int DY);

  // Called after Modified and after the selection changed (for the host's window).
  std::function<void()> OnModified;
  std::function<void()> OnSelectionChanged;

  // ---- TFormDesigner
  void Modified() override;
  TCustomForm* Form() override { return FForm; }
  String GetPrivateDirectory() override;
  std::vector<TComponent*> GetSelections() override { return FSelection; }
  void SelectComponent(TComponent* Component) override;
  void SetSelections(const std::vector<TComponent*>& Components) override;
  String UniqueName(const String& BaseName) override;
  TComponent* GetComponent(const String& Name) override;
  String GetComponentName(TComponent* Component) override;
  void GetComponentNames(TClass ClassType, const TGetStrProc& Proc) override;
  void GetMethodNames(const String& EventTypeName, const TGetStrProc& Proc) override;

 private:
  TDesignedForm();
  void ReadText(const String& Text, const String& FileName);
  void SelectionChanged();

  // Owns the form; designing, so everything under it is designing from its constructor on.
  TComponent* FHolder = nullptr;
  TCustomForm* FForm = nullptr;
  String FFileName;
  bool FModified = false;
  std::vector<TComponent*> FSelection;
};
