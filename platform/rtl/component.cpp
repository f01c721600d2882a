/*
 * Keeps the tree of components by owner: each owner holds its components in order of arrival, an
 * index of their names and a list of those that hear insertions. InsertComponent checks the name,
 * links the component and announces it last, while RemoveComponent announces first and unlinks
 * afterwards, so listeners see a linked component both times. BeforeDestruction marks the owned
 * tree, tells the partners made by FreeNotification, frees the owned components from the last to
 * the first and then leaves the owner.
 */
#include "platform/rtl/component.h"

#include <algorithm>
#include <iterator>

REGISTER_CLASS(TComponent)

void TComponent::Publish(TClassBuilder<TComponent>& c) {
  // The name is written as the object's header, never as a property.
  c.Property("Name", &TComponent::FName, &TComponent::SetName).IsStored = [](TObject*) {
    return false;
  };
  c.Property("Tag", &TComponent::Tag, &TComponent::SetTag, 0);
}

namespace typinfo_detail {
// Gives null when the object is not a component.
TComponent* AsComponent(TObject* Object) {
  return dynamic_cast<TComponent*>(Object);
}
}  // namespace typinfo_detail

TComponent::TComponent(TComponent* AOwner) {
  // The owner announces the insertion while only the TComponent part is built and the name is
  // still empty, so the index entry and the owner's field have to wait for SetName.
  if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  // A component that was not made with new: do what BeforeDestruction would have done.
  if (!FDestructionStarted) TComponent::BeforeDestruction();
  *FAlive = false;
}

void TComponent::BeforeDestruction() {
  if (FDestructionStarted) return;
  FDestructionStarted = true;
  Destroying();
  // Everyone who asked to be told forgets this component now.
  while (!FFreeNotifies.empty()) {
    // The list is read afresh on each round because a Notification handler may change it. The link
    // back is cut before the call, so the other component no longer refers to this one when it
    // hears of the removal.
    TComponent* other = FFreeNotifies.back();
    FFreeNotifies.pop_back();
    auto& theirs = other->FFreeNotifies;
    theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
    other->Notification(this, opRemove);
  }
  DestroyComponents();
  // FOwner is already null when the owner itself is freeing this component, since
  // DestroyComponents unlinks it first; the owner then sends no opRemove for it.
  if (FOwner) FOwner->RemoveComponent(this);
}

TComponent* TComponent::Components(int Index) const {
  if (Index < 0 || Index >= ComponentCount())
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return FComponents[static_cast<size_t>(Index)];
}

int TComponent::ComponentIndex() const {
  if (!FOwner) return -1;
  auto& list = FOwner->FComponents;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

TComponent* TComponent::FindComponent(const String& AName) const {
  if (AName.empty()) return nullptr;
  auto it = FNameIndex.find(NameKey(AName));
  return it == FNameIndex.end() ? nullptr : it->second;
}

String TComponent::NameKey(const String& Name) {
  String key = Name;
  // Folds ASCII letters only: "Button1" and "BUTTON1" share a key, while other bytes stay as they
  // are.
  for (char& c : key)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return key;
}

void TComponent::IndexName(TComponent* AComponent, bool Add) {
  if (AComponent->FName.empty()) return;
  String key = NameKey(AComponent->FName);
  if (Add) {
    // emplace leaves an existing entry alone, so the first component under a key keeps it. For the
    // same reason removal checks that the entry is the component's own before erasing it.
    FNameIndex.emplace(key, AComponent);
    return;
  }
  auto it = FNameIndex.find(key);
  if (it != FNameIndex.end() && it->second == AComponent) FNameIndex.erase(it);
}

void TComponent::SetName(const String& NewName) {
  if (FName == NewName) return;
  if (!NewName.empty() && !IsValidIdent(NewName))
    throw EComponentError("'" + NewName + "' is not a valid component name");
  if (FOwner)
    FOwner->ValidateRename(this, FName, NewName);
  else
    ValidateRename(nullptr, FName, NewName);
  // The field and the index entry are both found through FName, so they must be released under the
  // old name before it changes and set again under the new one.
  SetReference(false);
  if (FOwner) FOwner->IndexName(this, false);
  FName = NewName;
  if (FOwner) FOwner->IndexName(this, true);
  SetReference(true);
}

void TComponent::SetReference(bool Enable) {
  if (!FOwner || FName.empty()) return;
  if (const TFieldInfo* field = FOwner->ClassType()->FindField(FName)) {
    // A field of another class under the same name is not ours to set.
    try {
      field->Set(FOwner, Enable ? this : nullptr);
    } catch (const EPropertyError&) {
    }
  }
}

void TComponent::ValidateRename(TComponent* AComponent, const String& CurName,
                                const String& NewName) {
  // A change of letter case alone passes, and any number of components may have an empty name.
  if (!AComponent || NewName.empty() || SameIdent(CurName, NewName)) return;
  TComponent* existing = FindComponent(NewName);
  if (existing && existing != AComponent)
    throw EComponentError("A component named " + NewName + " already exists");
}

void TComponent::SetDesigning(bool Value) {
  if (Value)
    FComponentState.Include(csDesigning);
  else
    FComponentState.Exclude(csDesigning);
  for (TComponent* c : FComponents) c->SetDesigning(Value);
}

void TComponent::SetStateFlag(TComponentStateFlag Flag, bool On) {
  if (On)
    FComponentState.Include(Flag);
  else
    FComponentState.Exclude(Flag);
}

void TComponent::Insert(TComponent* AComponent) {
  FComponents.push_back(AComponent);
  if (!FAudienceStale) FInsertAudience.push_back(AComponent);
  // Owning something, this component must hear insertions again, to pass them on.
  if (FComponents.size() == 1 && !FHearsInserts && FOwner) FOwner->FAudienceStale = true;
  AComponent->FOwner = this;
  IndexName(AComponent, true);
}

void TComponent::Forget(std::vector<TComponent*>& List, TComponent* AComponent) {
  // From the end: owners free and take out their latest components first.
  auto it = std::find(List.rbegin(), List.rend(), AComponent);
  // A reverse iterator's base() lies one place after its element, so the step with next is what
  // makes erase hit the found component and not its neighbour.
  if (it != List.rend()) List.erase(std::next(it).base());
}

void TComponent::Remove(TComponent* AComponent) {
  IndexName(AComponent, false);
  Forget(FComponents, AComponent);
  // A stale audience can be left as it is, because InsertAudience clears and refills it before
  // anyone reads it.
  if (!FAudienceStale) Forget(FInsertAudience, AComponent);
  AComponent->FOwner = nullptr;
}

const std::vector<TComponent*>& TComponent::InsertAudience() {
  if (FAudienceStale) {
    FInsertAudience.clear();
    for (TComponent* c : FComponents)
      if (c->FHearsInserts || !c->FComponents.empty()) FInsertAudience.push_back(c);
    FAudienceStale = false;
  }
  return FInsertAudience;
}

void TComponent::AfterConstruction() {
  TPersistent::AfterConstruction();
  // A component that owns others stays in the audience, as it has to pass insertions on to them.
  if (!FOwner || !FComponents.empty() || !FHearsInserts) return;
  if (!ClassType()->IgnoresInsertions(*this)) return;
  FHearsInserts = false;
  if (!FOwner->FAudienceStale) Forget(FOwner->FInsertAudience, this);
}

void TComponent::InsertComponent(TComponent* AComponent) {
  if (!AComponent) return;
  ValidateRename(AComponent, String(), AComponent->FName);
  Insert(AComponent);
  AComponent->SetReference(true);
  if (Designing()) AComponent->SetDesigning(true);
  Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  if (!AComponent || AComponent->FOwner != this) return;
  Notification(AComponent, opRemove);
  AComponent->SetReference(false);
  Remove(AComponent);
}

void TComponent::DestroyComponents() {
  while (!FComponents.empty()) {
    TComponent* c = FComponents.back();
    // The name must still be linked to the owner here: SetReference does nothing once Remove has
    // cleared FOwner.
    c->SetReference(false);
    Remove(c);
    c->Free();
  }
}

void TComponent::Destroying() {
  if (FComponentState.Contains(csDestroying)) return;
  FComponentState.Include(csDestroying);
  for (TComponent* c : FComponents) c->Destroying();
}

void TComponent::FreeNotification(TComponent* AComponent) {
  if (!AComponent || AComponent == this) return;
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end())
    FFreeNotifies.push_back(AComponent);
  // The link is entered on both sides, once each, so whichever component goes first can tell the
  // other and take itself out of its list.
  auto& theirs = AComponent->FFreeNotifies;
  if (std::find(theirs.begin(), theirs.end(), this) == theirs.end()) theirs.push_back(this);
  FComponentState.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  if (!AComponent) return;
  FFreeNotifies.erase(std::remove(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent),
                      FFreeNotifies.end());
  auto& theirs = AComponent->FFreeNotifies;
  theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == opRemove && AComponent) RemoveFreeNotification(AComponent);
  // Those left out of the audience would do nothing with an insertion.
  const std::vector<TComponent*>& list = Operation == opInsert ? InsertAudience() : FComponents;
  // A component may free others when it hears of a removal: keep the index in range.
  for (int i = static_cast<int>(list.size()) - 1; i >= 0;) {
    list[static_cast<size_t>(i)]->Notification(AComponent, Operation);
    // With i at 4, a handler that frees three of five components leaves a size of 2, so the next
    // index is min(3, 1) = 1.
    i = std::min(i - 1, static_cast<int>(list.size()) - 1);
  }
}

void TComponent::Loaded() {
  FComponentState.Exclude(csLoading);
}

void TComponent::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) {
  // Only the root lists its components; those with a parent are skipped, as they are nested under
  // that parent instead.
  if (Root != this) return;
  for (TComponent* c : FComponents)
    if (!c->HasParent()) Proc(c);
}
