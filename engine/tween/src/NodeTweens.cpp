/*
 * Builds ready-bound tweens that scale, move, turn or fade a scene node. Each builder pairs a
 * getter and a setter over a weak reference with an end value, then passes the tween through
 * bound(), which ties it to the node. Once the node is gone the getters give a fixed fallback and
 * the setters do nothing. Where the engine value has more parts than the tween drives, as with x
 * or a colour's alpha, the setter rereads the current value and replaces just that part.
 */
#include "engine/tween/NodeTweens.h"

#include "engine/scene/Node.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

// The node is held weakly: a tween outliving its node writes nothing and ends with it.
Tween bound(Node& node, Tween tween) {
    // The target is the node's address even for image and group fades, so TweenRunner::killTarget
    // needs the node, not the component, to find them.
    tween.setTarget(&node);
    // The runner tests this token before each step and kills the tween once it expires, without
    // calling its callbacks.
    tween.setOwner(node.lifetimeToken());
    return tween;
}

} // namespace

Tween scaleTo(Node& node, Vec2 end, float seconds) {
    // Both lambdas hold their own copy of the reference. The test inside them is still needed next
    // to the owner token: kill(true) renders the end without looking at the owner, and the runner
    // checks the owner of a sequence but not of the tweens nested in it.
    NodeRef ref(node);
    return bound(node, tweenTo<Vec2>(
                           [ref] {
                               return ref ? ref->localScale() : Vec2{1, 1};
                           },
                           [ref](const Vec2& v) {
                               if (ref) {
                                   ref->setLocalScale(v);
                               }
                           },
                           end, seconds));
}

Tween moveLocalTo(Node& node, Vec3 end, float seconds) {
    NodeRef ref(node);
    return bound(node, tweenTo<Vec3>([ref] { return ref ? ref->localPosition() : Vec3{}; },
                                     [ref](const Vec3& v) {
                                         if (ref) {
                                             ref->setLocalPosition(v);
                                         }
                                     },
                                     end, seconds));
}

Tween moveLocalXTo(Node& node, float end, float seconds) {
    NodeRef ref(node);
    return bound(node, tweenFloat([ref] { return ref ? ref->localPosition().x : 0.0f; },
                                  [ref](const float& x) {
                                      if (ref) {
                                          // The position is read again at each write, so y and z
                                          // keep what others set meanwhile: with the node at (1,
                                          // 2, 3), writing 5 gives (5, 2, 3). A moveLocalTo
                                          // running at the same time would still overwrite all
                                          // three.
                                          Vec3 p = ref->localPosition();
                                          p.x = x;
                                          ref->setLocalPosition(p);
                                      }
                                  },
                                  end, seconds));
}

Tween moveWorldTo(Node& node, Vec3 end, float seconds) {
    NodeRef ref(node);
    // Values are read and written in world space, so the end point does not travel with a parent
    // that moves during the tween.
    return bound(node, tweenTo<Vec3>([ref] { return ref ? ref->worldPosition() : Vec3{}; },
                                     [ref](const Vec3& v) {
                                         if (ref) {
                                             ref->setWorldPosition(v);
                                         }
                                     },
                                     end, seconds));
}

Tween moveWorldPath(Node& node, std::vector<Vec3> points, float seconds, int resolution) {
    NodeRef ref(node);
    return bound(node, tweenPath<Vec3>([ref] { return ref ? ref->worldPosition() : Vec3{}; },
                                       [ref](const Vec3& v) {
                                           if (ref) {
                                               ref->setWorldPosition(v);
                                           }
                                       },
                                       std::move(points), seconds, resolution));
}

Tween rotateTo(Node& node, float end, float seconds) {
    NodeRef ref(node);
    // The angle is tweened as a plain number and nothing here picks the shorter way round: going
    // from 350 to 10 turns back through 180.
    return bound(node, tweenFloat([ref] { return ref ? ref->localRotation() : 0.0f; },
                                  [ref](const float& degrees) {
                                      if (ref) {
                                          ref->setLocalRotation(degrees);
                                      }
                                  },
                                  end, seconds));
}

Tween fadeTo(Image& image, float end, float seconds) {
    ComponentRef<Image> ref(&image);
    return bound(image.node(), tweenFloat([ref] { return ref ? ref->color().a : 0.0f; },
                                          [ref](const float& a) {
                                              if (ref) {
                                                  // Only alpha is replaced, so a tint set by other
                                                  // code during the fade survives.
                                                  Color c = ref->color();
                                                  c.a = a;
                                                  ref->setColor(c);
                                              }
                                          },
                                          end, seconds));
}

Tween fadeTo(Group& group, float end, float seconds) {
    ComponentRef<Group> ref(&group);
    return bound(group.node(), tweenFloat([ref] { return ref ? ref->alpha() : 0.0f; },
                                          [ref](const float& a) {
                                              if (ref) {
                                                  // setAlpha clamps to 0..1, which cuts off easing
                                                  // overshoot: a 0 to 1 fade with OutBack asks for
                                                  // about 1.09 halfway and the group stays at 1.
                                                  ref->setAlpha(a);
                                              }
                                          },
                                          end, seconds));
}

} // namespace engine
