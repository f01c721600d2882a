#pragma once
// TComponent: an object with an owner and a name. An owner frees what it owns
// and tells its components when others arrive or leave (Notification).

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/rtl/persistent.h"
#include "platform/rtl/typinfo.h"

DECLARE_ENUM(TComponentStateFlag, csLoading, csReading, csWriting, csDestroying, csDesigning,
             csAncestor, csUpdating, csFixups, csFreeNotification, csInline)
DECLARE_SET(TComponentState, TComponentStateFlag)

DECLARE_ENUM(TOperation, opInsert, opRemove)

class TComponent : public TPersistent {
  DECLARE_CLASS(TComponent, TPersistent)

 public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;
  // Marks the component and its owned components as destroying, tells those
  // that asked for FreeNotification, and frees the owned components.
  void BeforeDestruction() override;

  TComponent* Owner() const { return FOwner; }
  const String& Name() const { return FName; }
  // Raises EComponentError for a name that is not an identifier or that
  // another component of the same owner already has.
  virtual void SetName(const String& NewName);

  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent* Components(int Index) const;
  int ComponentIndex() const;
  // The owned component of that name, ignoring letter case; null when none.
  TComponent* FindComponent(const String& AName) const;

  TComponentState ComponentState() const { return FComponentState; }
  bool Designing() const { return FComponentState.Contains(csDesigning); }
  bool Loading() const { return FComponentState.Contains(csLoading); }
  bool IsDestroying() const { return FComponentState.Contains(csDestroying); }
  // True while this component's memory is valid. Code that calls handlers
  // which may free the component keeps a copy and looks at it before it
  // touches the component again.
  std::shared_ptr<const bool> AliveToken() const { return FAlive; }
  // Puts the component and everything it owns in or out of the design state.
  void SetDesigning(bool Value);
  // For the form reader: csLoading, csReading, csWriting and the like.
  void SetStateFlag(TComponentStateFlag Flag, bool On);

  void InsertComponent(TComponent* AComponent);
  void RemoveComponent(TComponent* AComponent);
  void DestroyComponents();
  void Destroying();

  // Asks AComponent to tell this one (through Notification with opRemove)
  // when it is freed; for references across owners.
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);

  // Called once on every component after the whole form file is read.
  virtual void Loaded();
  // The whole component is built: one whose Notification does nothing with
  // an insertion stops hearing its owner's insertions (see FHearsInserts).
  void AfterConstruction() override;

  // The parent that the form writer nests this component under, when it is
  // not the owner (controls are nested under their parent control).
  virtual bool HasParent() const { return false; }
  virtual TComponent* GetParentComponent() const { return nullptr; }
  virtual void SetParentComponent(TComponent* Value) {}
  // The components the form writer writes inside this one, in order.
  virtual void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root);

  String GetNamePath() const override { return FName; }

  Longint Tag() const { return FTag; }
  void SetTag(Longint Value) { FTag = Value; }

  static void Publish(TClassBuilder<TComponent>& c);

 protected:
  // Called on the owner and every component it owns when a component is
  // inserted into or removed from an owner, and when a component that asked
  // for FreeNotification goes away.
  virtual void Notification(TComponent* AComponent, TOperation Operation);
  // A class whose Notification override, with all it calls, does nothing
  // with opInsert beyond what TComponent's does declares, beside the
  // override, this alias naming itself. A component of a registered class
  // whose override is so marked may then be left out of insertions (see
  // FHearsInserts); an override without the mark hears every insertion.
  using InsertNeutralNotification = TComponent;
  virtual void ValidateRename(TComponent* AComponent, const String& CurName, const String& NewName);
  TPersistent* GetOwner() const override { return FOwner; }
  // Whether BeforeDestruction has begun. The destructor of a base class that
  // holds something of the platform's (a window, a parent, menu entries)
  // releases it there only when it has not, which is the case for a
  // component that is not made with new.
  bool DestructionStarted() const { return FDestructionStarted; }

 private:
  // Points the owner's published field of this component's name at it (or clears it).
  void SetReference(bool Enable);
  static String NameKey(const String& Name);
  void IndexName(TComponent* AComponent, bool Add);
  void Insert(TComponent* AComponent);
  void Remove(TComponent* AComponent);
  // The owned components an insertion must reach, rebuilt when stale.
  const std::vector<TComponent*>& InsertAudience();
  static void Forget(std::vector<TComponent*>& List, TComponent* AComponent);

  TComponent* FOwner = nullptr;
  String FName;
  Longint FTag = 0;
  std::vector<TComponent*> FComponents;
  // Owned components by name in upper case, so FindComponent stays fast on big forms.
  std::unordered_map<String, TComponent*> FNameIndex;
  std::vector<TComponent*> FFreeNotifies;
  // An insertion notifies every owned component, which makes filling a form
  // quadratic. A component built by the class registry whose Notification
  // is known to ignore insertions and that owns nothing would do nothing with
  // one: it leaves its owner's audience, the owned components that hear
  // insertions, in the order of FComponents.
  bool FHearsInserts = true;
  std::vector<TComponent*> FInsertAudience;
  bool FAudienceStale = false;
  TComponentState FComponentState;
  bool FDestructionStarted = false;
  std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};
