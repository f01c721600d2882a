#pragma once
// Form files: the readable text form of a component tree.
//
//   object Form1: TForm1
//     Caption = 'Hello'
//     Font.Style = [fsBold]
//     OnCreate = FormCreate
//     object Memo1: TMemo
//       Lines.Strings = (
//         'first line'
//         'second')
//     end
//     object Polyverb1: TPolyverb
//       LanguagesData = {
//         0100FF}
//     end
//   end
//
// The reader creates components through the class registry, sets published
// properties through reflection, resolves references to components and
// event handlers once the whole file is read, binds the root's published
// fields and calls Loaded on every component it read. The writer is its mirror.

#include "platform/rtl/component.h"
#include "platform/rtl/exceptions.h"

// A form file that cannot be read: names the file, the line and the property.
class EFormFileError : public EReadError {
 public:
  EFormFileError(String fileName, int line, String propertyName, const String& reason);
  String FileName;
  int Line;
  String PropertyName;  // "Form1.Button1.Caption", or empty
  String Reason;
};

// Reads Text into Root, an instance of the class the file names (or of a
// class derived from it). On failure every component the reader created is
// freed again and EFormFileError is raised.
void ReadComponentFromText(const String& Text, TComponent* Root, const String& FileName = {});
// Creates the root through the class registry (owned by Owner) and reads it.
TComponent* CreateComponentFromText(const String& Text, TComponent* Owner,
                                    const String& FileName = {});
void ReadComponentFromFile(const String& FileName, TComponent* Root);

String WriteComponentToText(TComponent* Root);
// Writes the file in one step: a failed write leaves the old file in place.
void WriteComponentToFile(const String& FileName, TComponent* Root);

// Form files built into the program, by the name of the form class they describe.
void RegisterFormResource(const String& ClassName, const String& Text);
const String* FindFormResource(const String& ClassName);
// Reads the built-in form files of Instance's class and of its designed
// ancestors, oldest first, into Instance. False when its class has none.
bool InitInheritedComponent(TComponent* Instance);

// Looks up a component of another form for references written "Form2.Button1";
// the application object installs it.
using TFindGlobalComponent = TComponent* (*)(const String& Name);
void SetFindGlobalComponent(TFindGlobalComponent Find);
