/*
 * Checks how component trees are read from form text and written back, with small sample classes
 * in place of real forms. Each class lists its properties, fields and handlers in Publish, and its
 * registration lets the reader find it by the name in the text. Reading creates the components,
 * sets their values, connects references and handlers by name, and then calls Loaded. One sample
 * text serves both as input and as the exact output expected from the writer.
 */
#include "platform/rtl/form_file.h"

#include <gtest/gtest.h>

#include "platform/rtl/collection.h"
#include "platform/rtl/filer.h"
#include "platform/rtl/form_parser.h"
#include "platform/rtl/stream.h"
#include "platform/rtl/string_list.h"

// The element names themselves appear in the form text, as in Font.Style, so renaming one changes
// what can be read.
DECLARE_ENUM(TSampleStyle, fsBoldish, fsItalicish, fsUnderlined)
DECLARE_SET(TSampleStyles, TSampleStyle)

namespace {

// Lives inside a widget rather than as a component of its own, so its values appear under dotted
// names such as Font.Size.
class TSampleFont : public TPersistent {
  DECLARE_CLASS(TSampleFont, TPersistent)

 public:
  static void Publish(TClassBuilder<TSampleFont>& c) {
    c.Property("Name", &TSampleFont::Name, &TSampleFont::Name);
    // The last argument is the default, and a value equal to it is not written. It must match the
    // member's initialiser: otherwise a value left out of the text would come back as a different
    // one.
    c.Property("Size", &TSampleFont::Size, &TSampleFont::Size, 8);
    c.Property("Style", &TSampleFont::Style, &TSampleFont::Style, TSampleStyles{});
  }
  String Name;
  int32_t Size = 8;
  TSampleStyles Style;
};
REGISTER_CLASS(TSampleFont)

class TSamplePanelItem : public TCollectionItem {
  DECLARE_CLASS(TSamplePanelItem, TCollectionItem)

 public:
  using TCollectionItem::TCollectionItem;
  static void Publish(TClassBuilder<TSamplePanelItem>& c) {
    c.Property("Text", &TSamplePanelItem::Text, &TSamplePanelItem::Text);
    // In the sample the first item has the default width 50 and so shows no Width line, while the
    // second writes 80.
    c.Property("Width", &TSamplePanelItem::Width, &TSamplePanelItem::Width, 50);
  }
  String Text;
  int32_t Width = 50;
};
REGISTER_CLASS(TSamplePanelItem)

// Loaded records whether the forward reference was already resolved.
class TSampleWidget : public TComponent {
  DECLARE_CLASS(TSampleWidget, TComponent)

 public:
  using TComponent::TComponent;
  // The writer follows this order, with Blob from DefineProperties at the end, and the round-trip
  // test compares bytes, so moving a line here means changing the sample text as well. Ratio has
  // no stated default; at 0 it is left out, as the empty Widget2 shows.
  static void Publish(TClassBuilder<TSampleWidget>& c) {
    c.Property("Caption", &TSampleWidget::Caption, &TSampleWidget::Caption);
    c.Property("Enabled", &TSampleWidget::Enabled, &TSampleWidget::Enabled, true);
    c.Property("Ratio", &TSampleWidget::Ratio, &TSampleWidget::Ratio);
    // Font, Lines and Panels have a getter but no setter: the reader fills the object the widget
    // already holds instead of replacing it.
    c.Property("Font", &TSampleWidget::GetFont);
    c.Property("Lines", &TSampleWidget::GetLines);
    c.Property("Panels", &TSampleWidget::GetPanels);
    c.Property("Buddy", &TSampleWidget::Buddy, &TSampleWidget::Buddy);
    c.Property("OnClick", &TSampleWidget::OnClick, &TSampleWidget::OnClick);
  }
  // Handles data that is not a published property, through one function to read, one to write and
  // a flag that tells whether there is anything to write. An empty Blob therefore leaves no line
  // in the text.
  void DefineProperties(TFiler* Filer) override {
    Filer->DefineBinaryProperty(
        "Blob",
        [this](TStream* s) {
          // The stream holds exactly this property's bytes, so its size is the new length and old
          // content is dropped.
          Blob.resize(static_cast<size_t>(s->Size()));
          if (!Blob.empty()) s->ReadBuffer(Blob.data(), static_cast<Longint>(Blob.size()));
        },
        [this](TStream* s) { s->WriteBuffer(Blob.data(), static_cast<Longint>(Blob.size())); },
        !Blob.empty());
  }
  void Loaded() override {
    TComponent::Loaded();
    // A counter rather than a flag, so that a second call would be noticed.
    ++LoadedCalls;
    BuddyAtLoaded = Buddy;
  }
  // The getters are const but hand out pointers for changing the objects, which is why those
  // members are mutable.
  TSampleFont* GetFont() const { return &FontObject; }
  TStringList* GetLines() const { return &Lines; }
  TTypedCollection<TSamplePanelItem>* GetPanels() const { return &Panels; }

  String Caption;
  bool Enabled = true;
  double Ratio = 0;
  mutable TSampleFont FontObject;
  mutable TStringList Lines;
  mutable TTypedCollection<TSamplePanelItem> Panels;
  // Refers to another component of the same form without owning it; the text gives only that
  // component's name.
  TSampleWidget* Buddy = nullptr;
  TNotifyEvent OnClick;
  String Blob;
  int LoadedCalls = 0;
  TSampleWidget* BuddyAtLoaded = nullptr;
};
REGISTER_CLASS(TSampleWidget)

class TSampleForm1 : public TComponent {
  DECLARE_CLASS(TSampleForm1, TComponent)

 public:
  using TComponent::TComponent;
  static void Publish(TClassBuilder<TSampleForm1>& c) {
    c.Property("Caption", &TSampleForm1::Caption, &TSampleForm1::Caption);
    // Ties the member to the component of that name, so reading the form fills in the pointer.
    c.Field("Widget1", &TSampleForm1::Widget1);
    c.Field("Widget2", &TSampleForm1::Widget2);
    // The name under which "OnClick = Widget1Click" in the text finds this method.
    c.Method<TNotifyEvent>("Widget1Click", &TSampleForm1::Widget1Click);
  }
  void Widget1Click(TObject* Sender) { Clicks++; }
  String Caption;
  TSampleWidget* Widget1 = nullptr;
  TSampleWidget* Widget2 = nullptr;
  int Clicks = 0;
};
REGISTER_CLASS(TSampleForm1)

class TSampleForm2 : public TSampleForm1 {
  DECLARE_CLASS(TSampleForm2, TSampleForm1)

 public:
  using TSampleForm1::TSampleForm1;
};
REGISTER_CLASS(TSampleForm2)

const char* const kSampleForm =
    "object SampleForm1: TSampleForm1\n"
    "  Caption = 'It''s a form'#13#10'with two lines'\n"
    "  object Widget1: TSampleWidget\n"
    "    Caption = 'Zażółć gęślą jaźń'\n"
    "    Enabled = False\n"
    "    Ratio = 1.5\n"
    "    Font.Name = 'Liberation Sans'\n"
    "    Font.Size = 12\n"
    "    Font.Style = [fsBoldish, fsUnderlined]\n"
    "    Lines.Strings = (\n"
    "      'first'\n"
    "      ''\n"
    "      #200#201)\n"
    "    Panels = <\n"
    "      item\n"
    "        Text = 'one'\n"
    "      end\n"
    "      item\n"
    "        Text = 'two'\n"
    "        Width = 80\n"
    "      end>\n"
    "    Buddy = Widget2\n"
    "    OnClick = Widget1Click\n"
    "    Blob = {\n"
    "      000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F\n"
    "      FF}\n"
    "  end\n"
    "  object Widget2: TSampleWidget\n"
    "  end\n"
    "end\n";

TEST(FormFile, WriteReadWriteIsByteForByte) {
  TSampleForm1 form(nullptr);
  ReadComponentFromText(kSampleForm, &form);
  String written = WriteComponentToText(&form);
  // Holds only while the sample text is in the writer's own layout: order, indentation, line
  // breaks and omitted defaults. The second round then shows that reading the written text loses
  // nothing.
  EXPECT_EQ(written, kSampleForm);
  TSampleForm1 again(nullptr);
  ReadComponentFromText(written, &again);
  EXPECT_EQ(WriteComponentToText(&again), written);
}

TEST(FormFile, ReaderSetsPropertiesFieldsReferencesAndHandlers) {
  TSampleForm1 form(nullptr);
  ReadComponentFromText(kSampleForm, &form);
  ASSERT_NE(form.Widget1, nullptr);
  ASSERT_NE(form.Widget2, nullptr);
  TSampleWidget& w = *form.Widget1;
  EXPECT_EQ(form.Caption, "It's a form\r\nwith two lines");
  EXPECT_FALSE(w.Enabled);
  EXPECT_EQ(w.Ratio, 1.5);
  EXPECT_EQ(w.FontObject.Name, "Liberation Sans");
  EXPECT_EQ(w.FontObject.Size, 12);
  EXPECT_TRUE(w.FontObject.Style.Contains(fsUnderlined));
  EXPECT_EQ(w.Lines.Count(), 3);
  // #200#201 are two single bytes, 0xC8 and 0xC9, and must not be turned into UTF-8 characters.
  EXPECT_EQ(w.Lines[2], "\xC8\xC9");
  EXPECT_EQ(w.Panels.Count(), 2);
  EXPECT_EQ(w.Panels.Items(1)->Width, 80);
  // The first line of hex digits holds 32 bytes, 00 to 1F, and the second adds FF.
  EXPECT_EQ(w.Blob.size(), 33u);
  EXPECT_EQ(w.Buddy, form.Widget2);
  // Calling the event must reach the method on this very form, which the click counter proves.
  w.OnClick(&w);
  EXPECT_EQ(form.Clicks, 1);
}

TEST(FormFile, LoadedRunsOnceOnEveryComponentAfterTheWholeFormIsRead) {
  TSampleForm1 form(nullptr);
  ReadComponentFromText(kSampleForm, &form);
  EXPECT_EQ(form.Widget1->LoadedCalls, 1);
  EXPECT_EQ(form.Widget2->LoadedCalls, 1);
  // Widget2 comes later in the file than the reference to it.
  EXPECT_EQ(form.Widget1->BuddyAtLoaded, form.Widget2);
  EXPECT_FALSE(form.Widget1->ComponentState().Contains(csLoading));
}

TEST(FormFile, BadFilesNameLineAndPropertyAndLeaveNothingBehind) {
  // The property is a dotted path from the root. An unknown class gives only the component's name,
  // and broken syntax gives an empty one.
  struct Case {
    const char* text;
    int line;
    const char* property;
  } cases[] = {
      {"object F: TSampleForm1\n  object W: TSampleWidget\n    Enabled = Maybe\n  end\nend\n", 3,
       "F.W.Enabled"},
      {"object F: TSampleForm1\n  object W: TSampleWidget\n    Nope = 1\n  end\nend\n", 3,
       "F.W.Nope"},
      {"object F: TSampleForm1\n  object W: TNoSuchWidget\n  end\nend\n", 2, "W"},
      {"object F: TSampleForm1\n  object W: TSampleWidget\n    Buddy = Missing\n  end\nend\n", 3,
       "F.W.Buddy"},
      {"object F: TSampleForm1\n  object W: TSampleWidget\n    OnClick = NoHandler\n  end\nend\n",
       3, "F.W.OnClick"},
      {"object F: TSampleForm1\n  object W: TSampleWidget\n    Font.Size = 'big'\n  end\nend\n", 3,
       "F.W.Font.Size"},
      {"object F: TSampleForm1\n  object W: TSampleWidget\n    Caption = 'open\n  end\nend\n", 3,
       ""},
      {"object F: TSampleForm1\n  object W: TSampleWidget\n", 3, ""},
  };
  for (const Case& c : cases) {
    TSampleForm1 form(nullptr);
    try {
      ReadComponentFromText(c.text, &form, "bad.pfm");
      ADD_FAILURE() << "no error for:\n" << c.text;
    } catch (const EFormFileError& e) {
      EXPECT_EQ(e.FileName, "bad.pfm");
      EXPECT_EQ(e.Line, c.line) << c.text;
      EXPECT_EQ(e.PropertyName, c.property) << c.text;
    }
    // Components made before the error must be destroyed and the form's pointers cleared, or they
    // would point to freed objects.
    EXPECT_EQ(form.ComponentCount(), 0) << c.text;
    EXPECT_EQ(form.Widget1, nullptr);
  }
}

TEST(FormFile, CreatesTheRootThroughTheRegistry) {
  // The owner takes the new root and frees it, so the test does not delete it.
  TComponent owner(nullptr);
  TComponent* root = CreateComponentFromText(kSampleForm, &owner);
  auto* form = dynamic_cast<TSampleForm1*>(root);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Name(), "SampleForm1");
  EXPECT_EQ(owner.ComponentCount(), 1);
}

TEST(FormFile, DerivedFormReadsItsAncestorsFileFirst) {
  // Resources are stored by class name. Loading a TSampleForm2 reads its ancestor's text first,
  // which creates Widget1, and then its own, where "inherited" changes that widget instead of
  // making a second one.
  RegisterFormResource("TSampleForm1", kSampleForm);
  RegisterFormResource("TSampleForm2",
                       "inherited SampleForm2: TSampleForm2\n"
                       "  Caption = 'Derived'\n"
                       "  inherited Widget1: TSampleWidget\n"
                       "    Caption = 'Changed'\n"
                       "  end\n"
                       "  object Widget3: TSampleWidget\n"
                       "  end\n"
                       "end\n");
  TSampleForm2 form(nullptr);
  ASSERT_TRUE(InitInheritedComponent(&form));
  EXPECT_EQ(form.Caption, "Derived");
  EXPECT_EQ(form.Widget1->Caption, "Changed");
  // Set only in the ancestor's text, so it must survive the derived one.
  EXPECT_EQ(form.Widget1->FontObject.Size, 12);
  // No member is published for Widget3, so it can be reached only by name.
  EXPECT_NE(form.FindComponent("Widget3"), nullptr);
  EXPECT_EQ(form.Name(), "SampleForm2");
}

TEST(FormFile, QuotingKeepsBytesThatAreNotUtf8) {
  // Control characters and bytes that are not valid UTF-8 leave the quotes and are written as #
  // and their decimal value, 0xB3 as #179. Quoted and numbered parts join without a separator, and
  // a quote inside the text is doubled.
  struct Case {
    String value;
    const char* quoted;
  } cases[] = {
      {"", "''"},
      {"a'b", "'a''b'"},
      {"tab\there", "'tab'#9'here'"},
      {"\xC5\x82\xC3\xB3", "'\xC5\x82\xC3\xB3'"},  // UTF-8 stays readable
      {"t\xB3umacz", "'t'#179'umacz'"},            // code page 1250 bytes are spelled out
  };
  for (const Case& c : cases) EXPECT_EQ(QuoteFormString(c.value), c.quoted);
}

}  // namespace

namespace {

TEST(FormFile, FileRoundTripReplacesTheOldFile) {
  String path = testing::TempDir() + "/sample_form.pfm";
  TSampleForm1 form(nullptr);
  ReadComponentFromText(kSampleForm, &form);
  WriteComponentToFile(path, &form);
  form.Widget1->Caption = "Second";
  // The path now exists, so this write has to replace the file; the caption read back shows which
  // version is there.
  WriteComponentToFile(path, &form);
  TSampleForm1 again(nullptr);
  ReadComponentFromFile(path, &again);
  EXPECT_EQ(again.Widget1->Caption, "Second");
  // A missing directory must raise an error instead of losing the form silently.
  EXPECT_THROW(WriteComponentToFile(testing::TempDir() + "/no/such/dir/x.pfm", &form), EWriteError);
}

}  // namespace
