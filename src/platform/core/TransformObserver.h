#pragma once
// Told when a transform's world pose may have changed: its own or an ancestor's move. Lets a
// system keep a list of what moved instead of comparing every object it holds.
//
//   struct Follower : core::TransformObserver {
//       void transformChanged() override { queueSync(); }
//   };
//   object->transform().addObserver(follower);   // removeObserver before the follower goes
//
// The call comes in the middle of the change: an observer only notes it and reads the pose later.
namespace core {

class Transform;

class TransformObserver {
public:
    virtual void transformChanged() = 0;

protected:
    TransformObserver() = default;
    ~TransformObserver() = default;
    TransformObserver(const TransformObserver&) = delete;
    TransformObserver& operator=(const TransformObserver&) = delete;

private:
    friend class Transform;
    TransformObserver* nextObserver_ = nullptr;  // the transform's observers form a list
};

}  // namespace core
