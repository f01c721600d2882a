/*
 * Checks a typed collection through a small item class with one text: adding, moving, deleting and
 * copying items. The collection makes its items itself, and Texts reads their order back for
 * comparison.
 */
#include "platform/rtl/collection.h"

#include <gtest/gtest.h>

namespace {

class TSamplePanel : public TCollectionItem {
  DECLARE_CLASS(TSamplePanel, TCollectionItem)

 public:
  using TCollectionItem::TCollectionItem;
  static void Publish(TClassBuilder<TSamplePanel>& c) {
    c.Property("Text", &TSamplePanel::Text, &TSamplePanel::Text);
  }
  void Assign(TPersistent* Source) override {
    // Only another panel has a text to copy; every other source, null included, goes to the base
    // class.
    if (auto* p = dynamic_cast<TSamplePanel*>(Source)) {
      Text = p->Text;
      return;
    }
    TCollectionItem::Assign(Source);
  }
  String Text;
};
REGISTER_CLASS(TSamplePanel)

std::vector<String> Texts(const TTypedCollection<TSamplePanel>& c) {
  std::vector<String> r;
  for (int i = 0; i < c.Count(); ++i) r.push_back(c.Items(i)->Text);
  return r;
}

TEST(Collection, AddsItemsOfItsClassAndMovesThem) {
  TTypedCollection<TSamplePanel> panels;
  for (const char* t : {"a", "b", "c"}) panels.Add()->Text = t;
  // Moving the last item to the front shifts the others back by one, and their indexes follow.
  panels.Items(2)->SetIndex(0);
  EXPECT_EQ(Texts(panels), (std::vector<String>{"c", "a", "b"}));
  EXPECT_EQ(panels.Items(1)->Index(), 1);
  panels.Delete(0);
  EXPECT_EQ(Texts(panels), (std::vector<String>{"a", "b"}));
  EXPECT_THROW(panels.Items(2), EListError);
}

TEST(Collection, AssignCopiesEveryItem) {
  TTypedCollection<TSamplePanel> a, b;
  a.Add()->Text = "one";
  a.Add()->Text = "two";
  b.Add()->Text = "old";
  b.Assign(&a);
  EXPECT_EQ(Texts(b), Texts(a));
}

TEST(Collection, DeletingAnItemRemovesItFromItsCollection) {
  TTypedCollection<TSamplePanel> panels;
  TSamplePanel* p = panels.Add();
  panels.Add();
  // The item must take itself out, or the collection would keep a pointer to freed memory.
  delete p;
  EXPECT_EQ(panels.Count(), 1);
}

}  // namespace
