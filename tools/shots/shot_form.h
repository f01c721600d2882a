#pragma once
// A form file read the way a program reads it, without the program: the
// root is made a form of the class the file names (so the translation
// component finds its sections under that name), and the event handlers,
// which live in the program's code, are left out.

#include "platform/controls/forms.h"

// Reads FileName into a new form owned by Owner. With SkipLanguageFile the
// translation components' LanguageFile is not read, so a caller can name
// another file before anything is loaded. Raises EFormFileError with the
// file and line for a file that cannot be read, a class the platform and
// the runtime do not register, or a root that is not a form.
TForm* LoadShotForm(const String& FileName, TComponent* Owner, bool SkipLanguageFile = false);
