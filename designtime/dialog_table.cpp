#include "designtime/dialog_table.h"

#include "platform/rtl/exceptions.h"
#include "runtime/languages_data_text.h"
#include "runtime/polyverb.h"

void AddDialogValue(TPolyverb& Polyverb, Integer ID, const char* CompName, const char* PropName,
                    Integer Index, const char* Text) {
  TLangItem* item = Polyverb.NewItem();
  item->Kind = lkValue;
  item->ID = ID;
  item->CompName = CompName;
  item->PropName = PropName;
  item->Index = Index;
  item->Text = Text;
  Polyverb.Languages()->Add(item);
}

void BuildDialogTable(TPolyverb& Polyverb, const TDialogTable& Table) {
  StartLanguagesData(Polyverb, Table.TimeStamp);
  constexpr Integer columns = Integer(std::size(TDialogTextRow{}.Texts));
  for (Integer id = 0; id < Integer(Table.Languages.size()); ++id) {
    const char* name = Table.Languages[static_cast<size_t>(id)];
    if (id != 0) {
      Polyverb.AddLanguage(name, nullptr);
      if (Polyverb.FindLanguage(name, true) != id)
        throw EListError(String("Unexpected language ID for ") + name);
    }
    if (id < columns) {
      for (const TDialogTextRow& row : Table.Rows)
        if (row.Texts[id])
          AddDialogValue(Polyverb, id, row.CompName, row.PropName, row.Index, row.Texts[id]);
    } else if (Table.MoreValues) {
      Table.MoreValues(Polyverb, id);
    }
  }
  Polyverb.TableChanged();
}

String DialogLanguagesDataBlock(const TDialogTable& Table) {
  TPolyverb polyverb(nullptr);
  BuildDialogTable(polyverb, Table);
  return LanguagesDataFormText(polyverb);
}

const TDialogTable* DialogTableOfFormFile(const String& FileName) {
  String name = FileName.substr(FileName.find_last_of('/') + 1);
  if (name == "langedit.pfm") return &LangEditorTable();
  if (name == "addprop.pfm") return &AddPropertiesTable();
  if (name == "copyfrom.pfm") return &CopyFromTable();
  if (name == "polysave.pfm") return &PolySaveToTable();
  if (name == "polyload.pfm") return &PolyLoadFromTable();
  return nullptr;
}
