#pragma once
// TCollection: an owned, ordered list of items of one class, stored in form
// files as "Prop = < item ... end >". Items are TCollectionItem descendants
// whose published properties are the item's stored values.

#include <vector>

#include "platform/rtl/persistent.h"
#include "platform/rtl/typinfo.h"

class TCollection;

class TCollectionItem : public TPersistent {
  DECLARE_CLASS(TCollectionItem, TPersistent)

 public:
  // Adds the item to Collection (when given), which then owns it.
  explicit TCollectionItem(TCollection* Collection);
  ~TCollectionItem() override;

  TCollection* Collection() const { return FCollection; }
  void SetCollection(TCollection* Value);
  int Index() const;
  // Moves the item within its collection.
  void SetIndex(int Value);
  int ID() const { return FID; }
  virtual String GetDisplayName() const { return ClassName(); }
  String GetNamePath() const override;

 protected:
  // Tells the collection that the item changed (AllItems false: only this one).
  void Changed(bool AllItems);
  TPersistent* GetOwner() const override;

 private:
  friend class TCollection;
  TCollection* FCollection = nullptr;
  int FID = 0;
};

class TCollection : public TPersistent {
  DECLARE_CLASS(TCollection, TPersistent)

 public:
  // ItemClass must be a registered TCollectionItem descendant.
  explicit TCollection(TClass ItemClass);
  ~TCollection() override;

  TCollectionItem* Add();
  TCollectionItem* Insert(int Index);
  void Delete(int Index);
  void Clear();
  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises EListError for an index out of range.
  TCollectionItem* Items(int Index) const;
  TCollectionItem* FindItemID(int ID) const;
  TClass ItemClass() const { return FItemClass; }

  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();
  // Copies another collection of the same item class item by item.
  void Assign(TPersistent* Source) override;
  String GetNamePath() const override;

  // The persistent that owns the collection (the control with the Panels property).
  TPersistent* Owner() const { return FOwner; }
  void SetOwner(TPersistent* Value) { FOwner = Value; }

 protected:
  friend class TCollectionItem;
  // Called after a change; Item is the changed item, or null when many changed.
  virtual void Update(TCollectionItem* Item) {}
  void Changed();
  TPersistent* GetOwner() const override { return FOwner; }

 private:
  void InsertItem(TCollectionItem* Item);
  void RemoveItem(TCollectionItem* Item);

  TClass FItemClass;
  TPersistent* FOwner = nullptr;
  std::vector<TCollectionItem*> FItems;
  int FNextID = 0;
  int FUpdateCount = 0;
};

// The items of a collection are created through their registered class; a
// collection class can also make its own (TStatusPanels makes TStatusPanel).
template <class Item>
class TTypedCollection : public TCollection {
 public:
  TTypedCollection() : TCollection(Item::StaticClass()) {}
  Item* Add() { return static_cast<Item*>(TCollection::Add()); }
  Item* Items(int Index) const { return static_cast<Item*>(TCollection::Items(Index)); }
};
