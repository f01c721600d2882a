/*
 * Checks how components name, own, notify and free one another. Small subclasses listen in
 * Notification and record or count what they hear. Some are made through the class registry by
 * Make and others with plain new, so that insertion notices are tested on both kinds. A component
 * belongs to the owner passed to its constructor and is freed with it, so most tests hold just the
 * owning form and leave the rest to it.
 */
#include "platform/rtl/component.h"
#include "platform/rtl/typinfo.h"

#include <gtest/gtest.h>

namespace {

// Records what it hears and forgets a watched component that goes away.
class TWatcher : public TComponent {
 public:
  using TComponent::TComponent;
  // FreeNotification asks the component to report its removal here even when the two have
  // different owners. Without it, Watched could be left pointing at a freed component.
  void Watch(TComponent* c) {
    Watched = c;
    c->FreeNotification(this);
  }
  TComponent* Watched = nullptr;
  std::vector<std::pair<String, TOperation>> Heard;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    // The name is copied at once, since a component being removed will soon be gone. A component
    // has no name yet when it is inserted, which is why the tests expect an empty string beside
    // opInsert.
    Heard.emplace_back(AComponent->Name(), Operation);
    if (Operation == opRemove && AComponent == Watched) Watched = nullptr;
  }
};

// Made through the class registry, as the form reader makes components.
class TRegisteredWatcher : public TWatcher {
  // The declared parent is TComponent although the C++ base is TWatcher, because TWatcher declares
  // no class of its own.
  DECLARE_CLASS(TRegisteredWatcher, TComponent)

 public:
  using TWatcher::TWatcher;
};
REGISTER_CLASS(TRegisteredWatcher)

class TRegisteredPlain : public TComponent {
  DECLARE_CLASS(TRegisteredPlain, TComponent)

 public:
  using TComponent::TComponent;
};
REGISTER_CLASS(TRegisteredPlain)

// Does nothing with an insertion, and says so.
class TInsertNeutral : public TComponent {
  DECLARE_CLASS(TInsertNeutral, TComponent)

 public:
  using TComponent::TComponent;
  int Removals = 0;

 protected:
  // The alias below names this very class. A descendant inherits the alias, but it still says
  // TInsertNeutral, so the promise does not cover an override that the descendant adds.
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove) ++Removals;
  }
  using InsertNeutralNotification = TInsertNeutral;
};
REGISTER_CLASS(TInsertNeutral)

// Counts insertions again below a class that ignores them.
template <class Base>
class TInsertCounter : public Base {
 public:
  using Base::Base;
  int Insertions = 0;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    Base::Notification(AComponent, Operation);
    if (Operation == opInsert) ++Insertions;
  }
};

// The template between the two is not registered, so TInsertNeutral is declared as the parent.
class TRegisteredInsertCounter : public TInsertCounter<TInsertNeutral> {
  DECLARE_CLASS(TRegisteredInsertCounter, TInsertNeutral)

 public:
  using TInsertCounter::TInsertCounter;
};
REGISTER_CLASS(TRegisteredInsertCounter)

template <class T>
T* Make(TComponent* Owner) {
  // The cast holds only if T declares and registers itself; with a class name inherited from its
  // parent, the registry would build the parent instead.
  return static_cast<T*>(FindClass(T::StaticClassName)->CreateInstance(Owner));
}

class TCounted : public TComponent {
 public:
  // The counter is held by reference and changed in the destructor, so it must outlive every
  // counted component.
  TCounted(TComponent* owner, int& alive) : TComponent(owner), Alive(alive) { ++Alive; }
  ~TCounted() override { --Alive; }
  int& Alive;
};

TEST(Component, FindComponentIgnoresLetterCase) {
  TComponent form(nullptr);
  auto* button = new TComponent(&form);
  button->SetName("OkButton");
  struct Case {
    const char* name;
    bool found;
  } cases[] = {
      {"OkButton", true}, {"okbutton", true}, {"OKBUTTON", true}, {"OkButto", false}, {"", false}};
  for (const Case& c : cases) EXPECT_EQ(form.FindComponent(c.name) == button, c.found) << c.name;
}

TEST(Component, NamesMustBeValidAndUniqueUnderOneOwner) {
  TComponent form(nullptr);
  auto* a = new TComponent(&form);
  auto* b = new TComponent(&form);
  a->SetName("Label1");
  // The three refusals are a name that differs from a sibling's in case alone, a leading digit,
  // and a space.
  EXPECT_THROW(b->SetName("label1"), EComponentError);
  EXPECT_THROW(b->SetName("1Label"), EComponentError);
  EXPECT_THROW(b->SetName("Label 2"), EComponentError);
  b->SetName("Label2");
  a->SetName("LABEL1");  // renaming to itself in another case is fine
  EXPECT_EQ(a->Name(), "LABEL1");
}

TEST(Component, OwnerFreesWhatItOwns) {
  int alive = 0;
  auto* form = new TComponent(nullptr);
  new TCounted(form, alive);
  auto* panel = new TCounted(form, alive);
  // The third component belongs to the panel, so reaching zero below shows that freeing goes down
  // through every level.
  new TCounted(panel, alive);
  EXPECT_EQ(alive, 3);
  form->Free();
  EXPECT_EQ(alive, 0);
}

TEST(Component, OwnerAndSiblingsHearOfInsertAndRemove) {
  TComponent form(nullptr);
  auto* watcher = new TWatcher(&form);
  watcher->SetName("Watcher");
  auto* other = new TComponent(&form);
  other->SetName("Other");
  other->Free();
  // The list starts with the insertion of the other component; the watcher does not hear of its
  // own.
  std::vector<std::pair<String, TOperation>> expected = {{"", opInsert}, {"Other", opRemove}};
  EXPECT_EQ(watcher->Heard, expected);
  EXPECT_EQ(form.ComponentCount(), 1);
}

// Components that would do nothing with an insertion are left out of it;
// everyone who does something with one still hears it, in the same order.
TEST(Component, InsertionsReachEveryoneWhoListensAmongManySilentOnes) {
  TComponent form(nullptr);
  auto* first = Make<TRegisteredWatcher>(&form);
  for (int i = 0; i < 50; ++i) Make<TRegisteredPlain>(&form);
  // This owner does nothing with insertions itself, but it owns a watcher, so it cannot simply be
  // passed over.
  auto* plainOwner = Make<TRegisteredPlain>(&form);
  auto* inner = new TWatcher(plainOwner);
  auto* last = new TWatcher(&form);
  // Setting up caused insertions too; clearing leaves just the one made below.
  first->Heard.clear();
  inner->Heard.clear();
  auto* added = Make<TRegisteredPlain>(&form);
  added->SetName("Added");
  using THeard = std::vector<std::pair<String, TOperation>>;
  EXPECT_EQ(first->Heard, (THeard{{"", opInsert}}));
  EXPECT_EQ(inner->Heard, (THeard{{"", opInsert}})) << "through the component that owns it";
  EXPECT_EQ(last->Heard, (THeard{{"", opInsert}}));
  added->Free();
  EXPECT_EQ(first->Heard, (THeard{{"", opInsert}, {"Added", opRemove}}));
  // 53 is the first watcher, 50 plain components, the plain owner and the last watcher. The inner
  // watcher belongs to the plain owner, and the added component is gone.
  EXPECT_EQ(form.ComponentCount(), 53);
}

// Only the class that declares the override a component reaches can make it
// deaf to insertions: a descendant's own override hears them, whether the
// registry knows that descendant or not.
TEST(Component, OverridesBelowAnInsertNeutralClassHearInsertions) {
  TComponent form(nullptr);
  auto* neutral = Make<TInsertNeutral>(&form);
  auto* registered = Make<TRegisteredInsertCounter>(&form);
  auto* unregistered = new TInsertCounter<TInsertNeutral>(&form);
  unregistered->AfterConstruction();
  // Both counters start again from zero, so that insertions heard during the setup do not count.
  registered->Insertions = unregistered->Insertions = 0;
  auto* added = Make<TRegisteredPlain>(&form);
  EXPECT_EQ(registered->Insertions, 1);
  EXPECT_EQ(unregistered->Insertions, 1);
  added->Free();
  EXPECT_EQ(neutral->Removals, 1) << "left out of insertions only";
}

TEST(Component, FreeNotificationReachesAcrossOwners) {
  TComponent form1(nullptr), form2(nullptr);
  // The watcher and its target have different owners, so the removal cannot arrive by way of a
  // shared form.
  auto* watcher = new TWatcher(&form1);
  auto* target = new TComponent(&form2);
  watcher->Watch(target);
  target->Free();
  EXPECT_EQ(watcher->Watched, nullptr);
  // The watcher goes first the other way round: the target must not call it later.
  auto* target2 = new TComponent(&form2);
  watcher->Watch(target2);
  watcher->Free();
  target2->Free();
}

TEST(Component, DesigningAndDestroyingStatesReachOwnedComponents) {
  auto* form = new TComponent(nullptr);
  auto* child = new TComponent(form);
  form->SetDesigning(true);
  EXPECT_TRUE(child->Designing());
  // A component made after the switch takes the state from its owner, while the earlier child had
  // it passed down.
  auto* late = new TComponent(form);
  EXPECT_TRUE(late->Designing());

  bool destroyingSeen = false;
  struct TSpy : TComponent {
    TSpy(TComponent* o, bool& seen) : TComponent(o), Seen(seen) {}
    // The result goes to a variable outside, because the spy no longer exists when the test looks.
    // The state must be set before an owned component's destructor runs.
    ~TSpy() override { Seen = ComponentState().Contains(csDestroying); }
    bool& Seen;
  };
  new TSpy(form, destroyingSeen);
  form->Free();
  EXPECT_TRUE(destroyingSeen);
}

TEST(Component, ComponentsIndexOutOfBoundsRaisesListError) {
  TComponent form(nullptr);
  EXPECT_THROW(form.Components(0), EListError);
}

}  // namespace
