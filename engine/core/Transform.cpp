/*
 * Keeps a tree of local poses and derives world values by walking up the parents. World setters
 * convert their argument into the parent's space and store it through the local setters, which
 * mark the whole subtree as changed. Only the world matrix is cached; position, rotation and scale
 * are computed on each read. Parent and child links are raw pointers that must be updated
 * together, as SetParent does.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

void Transform::MarkChanged() {
    _hasChanged = true;
    _worldDirty = true;
    // Descends even into children that are already dirty, because their _hasChanged may have been
    // cleared since.
    for (Transform* c : _children) c->MarkChanged();
}

void Transform::SetLocalPosition(Vector3 p) {
    _localPosition = p;
    MarkChanged();
}

void Transform::SetLocalRotation(Quaternion q) {
    _localRotation = q.normalized();
    MarkChanged();
}

void Transform::SetLocalScale(Vector3 s) {
    _localScale = s;
    MarkChanged();
}

Vector3 Transform::position() const { return _parent ? _parent->TransformPoint(_localPosition) : _localPosition; }

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const { return _parent ? _parent->rotation() * _localRotation : _localRotation; }

void Transform::SetRotation(Quaternion q) {
    SetLocalRotation(_parent ? Quaternion::Inverse(_parent->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

// Multiplies scales per axis and ignores rotation, so it is only approximate below a rotated
// parent with uneven scale.
Vector3 Transform::lossyScale() const {
    if (!_parent) return _localScale;
    return Vector3::Scale(_parent->lossyScale(), _localScale);
}

Matrix4x4 Transform::localToWorldMatrix() const {
    if (_worldDirty) {
        Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
        // The parent refreshes its own matrix first, so a clean matrix here implies clean
        // ancestors.
        _world = _parent ? _parent->localToWorldMatrix() * local : local;
        _worldDirty = false;
    }
    return _world;
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    Vector3 local = _localRotation * Vector3::Scale(p, _localScale) + _localPosition;
    return _parent ? _parent->TransformPoint(local) : local;
}

Vector3 Transform::TransformVector(Vector3 v) const {
    Vector3 local = _localRotation * Vector3::Scale(v, _localScale);
    return _parent ? _parent->TransformVector(local) : local;
}

namespace {
Vector3 DivideScale(Vector3 v, Vector3 s) {
    // A zero scale axis yields 0 instead of infinity or NaN: (4, 6, 5) by (2, 3, 0) gives (2, 2,
    // 0).
    return {s.x != 0 ? v.x / s.x : 0.0f, s.y != 0 ? v.y / s.y : 0.0f, s.z != 0 ? v.z / s.z : 0.0f};
}
}  // namespace

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    Vector3 inParent = _parent ? _parent->InverseTransformPoint(p) : p;
    // Undoes TransformPoint in reverse order, outermost ancestor first. With no rotation, position
    // (5, 0, 0) and scale 2, the point (7, 0, 0) becomes 2 after the subtraction and 1 after the
    // division.
    return DivideScale(Quaternion::Inverse(_localRotation) * (inParent - _localPosition), _localScale);
}

Vector3 Transform::InverseTransformVector(Vector3 v) const {
    Vector3 inParent = _parent ? _parent->InverseTransformVector(v) : v;
    return DivideScale(Quaternion::Inverse(_localRotation) * inParent, _localScale);
}

// Only unlinks: local values and the cached matrix stay as they were, so the caller has to call
// MarkChanged.
void Transform::DetachFromParent() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && (parent == this || parent->IsChildOf(this))) return;  // would make a cycle
    if (parent && &parent->gameObject()->runtime() != &gameObject()->runtime()) {
        Log::Error("SetParent: '" + parent->gameObject()->name() + "' belongs to another runtime; '" +
                   gameObject()->name() + "' keeps its parent");
        return;
    }
    // Activity and world pose depend on the ancestors, so they are captured before the links
    // change.
    bool wasActive = gameObject()->activeInHierarchy();
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    DetachFromParent();
    _parent = parent;
    if (parent) parent->_children.push_back(this);
    if (worldPositionStays) {
        // Fields are written directly so that the subtree is marked once, below. When
        // worldPositionStays is false the local values are kept, and the object moves with its new
        // parent.
        _localPosition = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
        _localRotation = parent ? (Quaternion::Inverse(parent->rotation()) * worldRot).normalized() : worldRot;
        _localScale = parent ? DivideScale(worldScale, parent->lossyScale()) : worldScale;
    }
    MarkChanged();
    GameObject* go = gameObject();
    // Comes last, so whatever reacts to the change sees the finished hierarchy and pose.
    if (wasActive != go->activeInHierarchy()) go->runtime().OnActiveChanged(go, go->activeInHierarchy());
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == other) return true;
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view name) const {
    auto slash = name.find('/');
    std::string_view head = name.substr(0, slash);
    // For "a/b", head is "a" and the rest is searched below it. If one child named "a" has no "b",
    // the loop goes on to the next child of that name.
    for (Transform* c : _children) {
        if (c->gameObject()->name() != head) continue;
        if (slash == std::string_view::npos) return c;
        if (Transform* deeper = c->Find(name.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    auto& s = _parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& s = _parent->_children;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal, so the index counts the remaining siblings: moving A to 2 in A,
    // B, C gives B, C, A, and 3 gives the same.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (_parent) SetSiblingIndex(static_cast<int>(_parent->_children.size()));
}

void Transform::Translate(Vector3 delta, Space space) {
    // Applies rotation only, so the distance moved is not stretched by scale.
    if (space == Space::Self) delta = TransformDirection(delta);
    SetPosition(position() + delta);
}

void Transform::Rotate(Vector3 eulers, Space space) {
    Quaternion q = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self) SetLocalRotation(_localRotation * q);
    else SetRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float angle, Space space) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    if (space == Space::Self) SetLocalRotation(_localRotation * q);
    else SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    Vector3 d = worldPoint - position();
    // A target at this very position gives no direction, so the rotation is kept.
    if (d.sqrMagnitude() > 0) SetRotation(Quaternion::LookRotation(d, worldUp));
}

}  // namespace engine
