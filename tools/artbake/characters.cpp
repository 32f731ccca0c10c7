// The ten runners, the swimmer and the ship: chibi figures seen from the side, facing right.
//
// Figures are drawn in design units: 100 units from the soles (y = 0) to the top of the head
// (y = -100), x = 0 at the body's centre. The body sprites are 160x160 at 128 px per unit with
// the pivot at the canvas centre, so a roll spins about the middle of the body; the soles sit
// 74 px (0.578 units) below the pivot.

#include <cmath>
#include <functional>
#include <string>

#include "bakes.h"

namespace artbake {

namespace {

// Draws chibi figures from an outfit and a pose, and registers their frames, heads, hands and shop
// pictures as named recipes. AddCharacters creates the recipes; when one is painted, it moves into
// design units, picks a pose and draws the parts from back to front, so the order of calls decides
// what hides what. The hat kind does more than choose headwear: it also selects the torso's trim,
// the gear and the hand colour. Animation comes from a phase or frame number alone, with no state
// kept between frames.
constexpr double kPi = 3.14159265358979323846;
// The 100-unit figure becomes 124 px tall. The wizard's hat tip, at -68 - 50 = -118 units when
// standing, lands 154 - 146.3 = 7.7 px below the canvas top, so there is little room for a larger
// scale.
constexpr double kScale = 1.24;  // px per design unit in the body sprites
constexpr int kBodyCanvas = 160;
constexpr double kFeetY = 154;  // canvas y of the soles

enum class Hat { Cap, Ninja, Bandana, Cowboy, Knight, Safari, Pigtails, Viking, Wizard, Robot };
enum class Face { Happy, Effort, Dead };

// LookOf, SwimmerLook and SailorLook fill this by position, so the order of the fields matters:
// swapping two colours would compile and silently repaint the figures.
struct Outfit {
  Hat hat;
  Color skin, hair, shirt, trim, pants, shoes, hatColor;
};

const Color kSkinLight = Hex(0xffd7b5);
const Color kSkinTan = Hex(0xeab089);
const Color kSkinBrown = Hex(0xb97b52);
const Color kSkinDeep = Hex(0x8a5638);

// Numbers 1 to 9 have their own case; 10, and any other number, gives the robot. The robot's skin
// and hat share one colour, as its head and hands are the same metal.
Outfit LookOf(int i) {
  switch (i) {
    case 1: return {Hat::Cap, kSkinLight, Hex(0x7a4a2a), Hex(0x3d8bff), Hex(0xffffff), Hex(0x35447a), Hex(0xe8383d), Hex(0xe8383d)};
    case 2: return {Hat::Ninja, kSkinTan, Hex(0x2b2540), Hex(0x3a3357), Hex(0xe8383d), Hex(0x2b2540), Hex(0x2b2540), Hex(0x3a3357)};
    case 3: return {Hat::Bandana, kSkinBrown, Hex(0x2b1c14), Hex(0xf4f0e6), Hex(0x2f6fd6), Hex(0x5a3b28), Hex(0x3b2718), Hex(0xd6302f)};
    case 4: return {Hat::Cowboy, kSkinLight, Hex(0xd99a3a), Hex(0xd9574a), Hex(0x8a5a33), Hex(0x3f5d94), Hex(0x6b4024), Hex(0x9a6236)};
    case 5: return {Hat::Knight, kSkinTan, Hex(0x6b3f22), Hex(0x9aa6b8), Hex(0xf2c230), Hex(0x6b7688), Hex(0x4d5566), Hex(0xb9c3d3)};
    case 6: return {Hat::Safari, kSkinDeep, Hex(0x1d1410), Hex(0xc9a86a), Hex(0x6f8f3a), Hex(0x7b6440), Hex(0x5a3b24), Hex(0xe8d8a8)};
    case 7: return {Hat::Pigtails, kSkinLight, Hex(0xff8a3a), Hex(0xff6fae), Hex(0xffffff), Hex(0x7b4fd1), Hex(0xffffff), Hex(0xff8a3a)};
    case 8: return {Hat::Viking, kSkinLight, Hex(0xe0702a), Hex(0x4f7f3a), Hex(0xb98a46), Hex(0x6b4a2c), Hex(0x4a3020), Hex(0xa9b4c2)};
    case 9: return {Hat::Wizard, kSkinTan, Hex(0xf0f0f0), Hex(0x6a45c9), Hex(0xf2c230), Hex(0x45308a), Hex(0x3a2a6a), Hex(0x5a3bd0)};
    default: return {Hat::Robot, Hex(0xc9d3e0), Hex(0x8893a6), Hex(0x4bb8c9), Hex(0xf2c230), Hex(0x5c6b80), Hex(0x3b4454), Hex(0xc9d3e0)};
  }
}

// The same skin and hair as runner 1, with other clothes. The cap also selects the default torso
// with belt and buckle.
Outfit SwimmerLook() {
  return {Hat::Cap, kSkinLight, Hex(0x7a4a2a), Hex(0x2fb5e8), Hex(0xffffff), Hex(0x2f6fd6),
          Hex(0xffd23f), Hex(0xffd23f)};
}

Outfit SailorLook() {
  return {Hat::Cap, kSkinTan, Hex(0x4a2e1c), Hex(0xffffff), Hex(0x2f5fd0), Hex(0x2f3f7a),
          Hex(0x2b2540), Hex(0xffffff)};
}

// ----------------------------------------------------------------------------------- head --
// Head drawing is relative to the head centre with radius 30.

void HeadBack(Painter& p, const Outfit& l, double t) {
  // t is a phase in which 1 is a full cycle, so the swing runs from -4 to 4 units and joins up
  // when the animation loops.
  const double flutter = std::sin(t * 2 * kPi) * 4;
  switch (l.hat) {
    case Hat::Ninja:
    case Hat::Bandana: {
      // Knot tails streaming behind.
      Color c = l.hat == Hat::Ninja ? l.trim : l.hatColor;
      // The roots of the tails lie inside the head's radius of 30 and are hidden when HeadBase
      // paints over them. The two tails take the flutter with opposite signs, so they spread and
      // close.
      p.RoundPoly({{-24, -10}, {-50, -16 + flutter}, {-46, -6 + flutter}, {-26, -2}}, 3);
      p.Shape(c);
      p.RoundPoly({{-24, -6}, {-46, 2 - flutter}, {-40, 9 - flutter}, {-24, 2}}, 3);
      p.Shape(Darker(c, 0.1));
      break;
    }
    case Hat::Pigtails: {
      for (int side = 0; side < 2; ++side) {
        // The second pigtail runs one radian ahead of the first, so the two do not bob in step.
        double bob = std::sin(t * 2 * kPi + side) * 3;
        Pt c = side == 0 ? Pt{-30, 4 + bob} : Pt{-20, 18 + bob};
        p.Ellipse(c.x, c.y, 11, 14);
        p.Shape(l.hair);
        p.Circle(c.x + 6, c.y - 10, 4.5);
        p.Shape(l.shirt);
      }
      break;
    }
    case Hat::Wizard: {
      // Long white hair behind.
      p.RoundPoly({{-26, -4}, {-32, 20}, {-22, 24}, {-12, 8}}, 6);
      p.Shape(l.hair);
      break;
    }
    case Hat::Viking: {
      p.RoundPoly({{-28, 0}, {-32, 22}, {-16, 26}, {-10, 6}}, 6);
      p.Shape(l.hair);
      break;
    }
    default: break;
  }
}

void HeadBase(Painter& p, const Outfit& l) {
  // The robot and the ninja replace the bare round head and return early; the remaining hats share
  // the skin-coloured circle below.
  if (l.hat == Hat::Robot) {
    p.RoundRect(-29, -28, 60, 54, 16);
    p.Shape(l.hatColor);
    // The screen spans x -6..28 and y -18..12; the robot's eyes and smile in Eyes are placed to
    // fit inside it, so the two must move together.
    p.RoundRect(-6, -18, 34, 30, 10);  // screen
    p.Shape(Hex(0x24304a), Look{0.15, 0.2, 0.1, 0.6, -1, true});
    return;
  }
  if (l.hat == Hat::Ninja) {
    p.Circle(0, 0, 30);
    p.Shape(l.hatColor);
    p.RoundRect(-2, -14, 33, 22, 11);  // face opening
    p.Shape(l.skin, Look{0.2, 0.15, 0.1, 0.3});
    return;
  }
  p.Circle(0, 0, 30);
  p.Shape(l.skin);
}

void Eyes(Painter& p, const Outfit& l, Face f) {
  // The ninja's face opening (y -14..8) and the robot's screen (y -18..12) are both centred on -3,
  // so their eyes sit higher than on a bare face.
  const double ey = l.hat == Hat::Ninja || l.hat == Hat::Robot ? -4 : -2;
  if (l.hat == Hat::Robot) {
    if (f == Face::Dead) {
      p.CrossEye(6, ey, 6);
      p.CrossEye(20, ey, 6);
      return;
    }
    // The robot has no separate effort face: anything but Dead gives lit eyes and a smile.
    for (double x : {6.0, 20.0}) {
      p.Ellipse(x, ey, 4.5, 6);
      p.Fill(Hex(0x7ff7ff));
      p.Gloss(x - 1, ey - 2, 2.5, 3, 0.9);
    }
    p.Smile(13, 6, 12, 0.35);
    return;
  }
  if (f == Face::Dead) {
    p.CrossEye(10, ey, 7);
    p.CrossEye(23, ey, 6);
  } else if (f == Face::Effort) {
    // The eye nearer the front edge is smaller and one unit lower, which makes the head look
    // slightly turned. Positive lookX points forwards and negative lookY up.
    p.Eye(10, ey, 8, 0.8, -0.4);
    p.Eye(23, ey + 1, 7, 0.8, -0.4);
  } else {
    p.Eye(10, ey, 8.5, 0.7, 0.1);
    p.Eye(23, ey + 1, 7.5, 0.7, 0.1);
  }
}

void Mouth(Painter& p, const Outfit& l, Face f) {
  // The robot's mouth is already drawn in Eyes, and the ninja's stays covered by the hood.
  if (l.hat == Hat::Robot || l.hat == Hat::Ninja) return;
  if (f == Face::Dead) {
    p.RoundPoly({{13, 13}, {25, 12}, {21, 20}, {16, 20}}, 2);
    p.Shape(Hex(0xff6f8a), Look{0.2, 0.2, 0, 0, 2});
    return;
  }
  if (f == Face::Effort) {
    p.Ellipse(20, 15, 4.5, 4);
    p.Shape(Hex(0x8a2a3a), Look{0, 0, 0, 0, 2});
    return;
  }
  // Open smile: a half moon with a tongue.
  cairo_t* cr = p.cr;
  cairo_new_path(cr);
  cairo_move_to(cr, 13, 11);
  cairo_curve_to(cr, 15, 20, 24, 20, 27, 10);
  cairo_close_path(cr);
  p.Shape(Hex(0x8a2a3a), Look{0, 0, 0, 0, 2, false});
  p.Ellipse(20.5, 16.5, 3.5, 2);
  p.Fill(Hex(0xff7f90));
}

void HeadFront(Painter& p, const Outfit& l, double t) {
  cairo_t* cr = p.cr;
  switch (l.hat) {
    case Hat::Cap: {
      // Hair peeking out at the back, dome, visor.
      p.RoundPoly({{-30, -4}, {-32, 12}, {-22, 8}, {-24, 16}, {-14, 8}, {-16, -8}}, 3);
      p.Shape(l.hair);
      cairo_new_path(cr);
      // y grows downwards, so the angles from pi to 2 pi run over the top of the head: at 1.5 pi
      // the dome reaches y = -4 - 31 = -35, where the button sits.
      cairo_arc(cr, 0, -4, 31, kPi * 1.02, kPi * 1.98);
      cairo_line_to(cr, 31, -4);
      cairo_curve_to(cr, 10, -8, -10, -8, -31, -2);
      cairo_close_path(cr);
      p.Shape(l.hatColor);
      p.RoundPoly({{18, -12}, {44, -10}, {46, -5}, {20, -3}}, 4);
      p.Shape(Darker(l.hatColor, 0.12));
      p.Circle(-2, -34, 3.5);
      p.Shape(Darker(l.hatColor, 0.1), Look{0.2, 0.1, 0, 0.3, 2});
      p.RoundStar(0, -20, 7, 3.2, 5, 1);
      p.Shape(l.trim, Look{0.1, 0.1, 0.1, 0.2, 1.5});
      break;
    }
    case Hat::Ninja: {
      p.RoundRect(-30, -22, 62, 9, 4);
      p.Shape(l.trim);
      p.RoundRect(8, -21, 12, 7, 2);
      p.Shape(Hex(0xd9d9e6), Look{0.2, 0.1, 0, 0.3, 1.5});
      break;
    }
    case Hat::Bandana: {
      cairo_new_path(cr);
      cairo_arc(cr, 0, -2, 31.5, kPi * 1.0, kPi * 2.0);
      cairo_curve_to(cr, 14, -12, -14, -12, -31.5, -2);
      cairo_close_path(cr);
      p.Shape(l.hatColor);
      for (int i = 0; i < 5; ++i) {
        // The dots run from x = -20 to 20 in steps of 10, and the odd ones sit 4 units higher,
        // giving a zigzag.
        p.Circle(-20 + i * 10, -18 - (i % 2) * 4, 2.2);
        p.Fill(WithAlpha(kWhite, 0.9));
      }
      p.Circle(-20, -4, 5);
      p.Shape(l.hatColor);
      p.Circle(-8, 24, 3.5);  // earring
      p.Shape(Hex(0xf2c230), Look{0.3, 0.2, 0, 0.6, 1.5});
      break;
    }
    case Hat::Cowboy: {
      // The brim goes first so that the crown stands in front of it, and the band then covers the
      // seam between them.
      p.RoundPoly({{-42, -14}, {44, -20}, {40, -10}, {-38, -6}}, 6);
      p.Shape(Darker(l.hatColor, 0.08));
      p.RoundPoly({{-24, -12}, {-20, -42}, {2, -36}, {22, -44}, {24, -14}}, 9);
      p.Shape(l.hatColor);
      p.RoundPoly({{-23, -18}, {24, -20}, {24, -14}, {-23, -12}}, 2);
      p.Shape(Hex(0x4a2a18), Look{0.1, 0.1, 0, 0.2, 1.5});
      // Fringe under the brim.
      p.RoundPoly({{-30, -6}, {-28, 8}, {-20, 2}, {-12, 8}, {-8, -6}}, 3);
      p.Shape(l.hair);
      break;
    }
    case Hat::Knight: {
      // Open helmet: a shell with a cut-out for the face, and a plume.
      double sway = std::sin(t * 2 * kPi) * 3;
      p.RoundPoly({{-4, -32}, {-30, -44 + sway}, {-42, -34 + sway}, {-22, -28}}, 8);
      p.Shape(Hex(0xe8383d));
      auto opening = [&] { p.RoundRect(-1, -15, 50, 40, 12); };
      cairo_save(cr);
      // A square larger than the helmet plus the face opening, taken even-odd, leaves a clip with
      // a hole in it. The shell is painted through that clip, so the face drawn earlier stays
      // visible.
      cairo_rectangle(cr, -60, -60, 120, 120);
      opening();
      // cairo_clip reads the fill rule at the moment of the call, so it is set first and put back
      // right after, before Shape does its own filling.
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      cairo_clip(cr);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      p.Circle(0, 0, 33);
      p.Shape(l.hatColor, Look{0.35, 0.25, 0.25, 0.8});
      cairo_restore(cr);
      cairo_save(cr);
      // The opening reaches x = 49, well past the shell's radius of 33. Clipping to the shell
      // keeps the opening's edge line from running on into empty space.
      p.Circle(0, 0, 33);
      cairo_clip(cr);
      opening();
      p.Outline(2);
      cairo_restore(cr);
      p.RoundRect(-30, -20, 28, 6, 3);
      p.Shape(l.trim, Look{0.3, 0.2, 0.1, 0.5, 1.5});
      for (double ry : {-6.0, 6.0, 18.0}) {
        p.Circle(-8, ry, 2);
        p.Shape(Hex(0xe6ebf2), Look{0.2, 0.1, 0, 0.5, 1.2});
      }
      break;
    }
    case Hat::Safari: {
      // Brim first, then the dome and its band, so that the dome appears to rise out of the brim.
      p.Ellipse(0, -10, 42, 8);
      p.Shape(Darker(l.hatColor, 0.1));
      cairo_new_path(cr);
      cairo_arc(cr, 0, -12, 27, kPi, 2 * kPi);
      cairo_close_path(cr);
      p.Shape(l.hatColor);
      p.RoundRect(-27, -17, 54, 6, 3);
      p.Shape(Hex(0x6f8f3a), Look{0.1, 0.1, 0, 0.2, 1.5});
      p.Circle(0, -38, 3.5);
      p.Shape(l.hatColor);
      break;
    }
    case Hat::Pigtails: {
      cairo_new_path(cr);
      // The arc runs from just below the left temple over the crown to the right; the curves then
      // come back across the forehead as a wavy fringe, ending close to where the arc began.
      cairo_arc(cr, 0, 0, 32, kPi * 0.92, kPi * 1.98);
      cairo_line_to(cr, 30, -6);
      cairo_curve_to(cr, 22, -2, 18, -16, 12, -12);
      cairo_curve_to(cr, 6, -6, 0, -16, -6, -10);
      cairo_curve_to(cr, -14, -4, -18, 8, -20, 14);
      cairo_curve_to(cr, -26, 14, -30, 10, -32, 4);
      cairo_close_path(cr);
      p.Shape(l.hair);
      p.RoundStar(-6, -30, 9, 4, 4, 2, 0);  // hair clip
      p.Shape(l.shirt, Look{0.3, 0.2, 0.1, 0.5, 1.5});
      break;
    }
    case Hat::Viking: {
      // Beard first, then the helmet with horns.
      cairo_new_path(cr);
      cairo_move_to(cr, -10, 6);
      cairo_curve_to(cr, -14, 30, 0, 44, 14, 38);
      cairo_curve_to(cr, 30, 32, 34, 16, 30, 6);
      cairo_curve_to(cr, 24, 18, 12, 10, 6, 18);
      cairo_curve_to(cr, 2, 12, -4, 10, -10, 6);
      cairo_close_path(cr);
      p.Shape(l.hair);
      for (int side = 0; side < 2; ++side) {
        // One horn is drawn twice with x mirrored. Both roots lie inside the dome's radius of 30,
        // so the helmet painted next hides them.
        double sx = side == 0 ? -1 : 1;
        cairo_new_path(cr);
        cairo_move_to(cr, sx * 22, -16);
        cairo_curve_to(cr, sx * 40, -18, sx * 42, -32, sx * 36, -44);
        cairo_curve_to(cr, sx * 34, -34, sx * 28, -28, sx * 16, -26);
        cairo_close_path(cr);
        p.Shape(Hex(0xfff1d6));
      }
      cairo_new_path(cr);
      cairo_arc(cr, 0, -8, 30, kPi, 2 * kPi);
      cairo_close_path(cr);
      p.Shape(l.hatColor, Look{0.35, 0.25, 0.2, 0.8});
      p.RoundRect(-32, -12, 64, 8, 4);
      p.Shape(Hex(0xb98a46), Look{0.3, 0.2, 0, 0.4, 1.8});
      for (int i = 0; i < 4; ++i) {
        p.Circle(-22 + i * 14, -8, 1.8);
        p.Fill(Hex(0xfff1b0));
      }
      break;
    }
    case Hat::Wizard: {
      double sway = std::sin(t * 2 * kPi) * 2;
      p.Ellipse(0, -14, 40, 9);
      p.Shape(Darker(l.hatColor, 0.1));
      cairo_new_path(cr);
      cairo_move_to(cr, -26, -14);
      // Only the tip of the hat moves, 2 units to either side; the base stays fixed under the
      // band.
      cairo_curve_to(cr, -20, -34, -12, -44, -24 + sway, -50);
      cairo_curve_to(cr, 2, -46, 18, -34, 26, -14);
      cairo_close_path(cr);
      p.Shape(l.hatColor);
      p.Star(-1, -32, 7, 3, 5);
      p.Shape(l.trim, Look{0.3, 0.1, 0, 0.5, 1.5});
      p.Star(12, -22, 4, 1.8, 5);
      p.Fill(l.trim);
      p.RoundRect(-26, -20, 52, 7, 3);
      p.Shape(l.trim, Look{0.3, 0.2, 0, 0.4, 1.5});
      break;
    }
    case Hat::Robot: {
      p.Capsule({2, -28}, {2, -38}, 2.2);
      p.Shape(Hex(0x8893a6), Look{0.2, 0.2, 0, 0, 1.5});
      p.Circle(2, -40, 5.5);
      p.Shape(Hex(0xff4f5e), Look{0.3, 0.2, 0.1, 0.8});
      p.Circle(-16, 2, 6);
      p.Shape(Hex(0x8893a6));
      p.Circle(-16, 2, 2.5);
      p.Fill(kInk);
      break;
    }
  }
}

void HeadSides(Painter& p, const Outfit& l) {
  // Ear and cheeks sit between the base and the hair.
  if (l.hat == Hat::Robot || l.hat == Hat::Ninja || l.hat == Hat::Knight) return;
  p.Circle(-12, 6, 6.5);
  p.Shape(l.skin, Look{0.15, 0.2, 0.2, 0.2, 2});
  cairo_new_path(p.cr);
  cairo_arc(p.cr, -12, 6, 3, kPi * 0.6, kPi * 1.6);
  p.Stroke(Darker(l.skin, 0.4), 1.5);
}

// Draws around the origin as the head's centre, so the caller places, tilts and scales it
// beforehand. The hat comes last because brims, fringes and the helmet must overlap the face,
// while tails and long hair come first.
void DrawHead(Painter& p, const Outfit& l, Face f, double t) {
  HeadBack(p, l, t);
  HeadBase(p, l);
  HeadSides(p, l);
  if (l.hat != Hat::Robot && l.hat != Hat::Ninja) {
    p.Blush(5, 12, 6);
  }
  Eyes(p, l, f);
  Mouth(p, l, f);
  HeadFront(p, l, t);
}

// ----------------------------------------------------------------------------------- body --

struct Pose {
  // Feet are measured from the ground and ignore bob, whereas the hand moves with the lifted body.
  // There is no front hand here: DrawFigure leaves that arm out.
  Pt backFoot, frontFoot;  // sole centres
  Pt backHand;             // back arm's hand
  double bob = 0;          // body lift (negative = up)
  double lean = 0;         // degrees, forward positive
  Face face = Face::Happy;
  double t = 0;            // 0..1 animation phase for cloth
};

void Leg(Painter& p, const Outfit& l, Pt hip, Pt foot, bool back) {
  Color pants = back ? Darker(l.pants, 0.18) : l.pants;
  Color shoes = back ? Darker(l.shoes, 0.18) : l.shoes;
  // The trouser leg ends 4 units above the sole and 1 behind its centre, so the shoe drawn
  // afterwards covers the rounded end. The shoe reaches 11 units forwards and 8 back, which shows
  // the direction of travel.
  p.Capsule(hip, {foot.x - 1, foot.y - 4}, 6.2);
  p.Shape(pants, Look{0.15, 0.2, 0.15, 0.2, 2});
  p.RoundPoly({{foot.x - 7, foot.y - 9}, {foot.x + 5, foot.y - 9}, {foot.x + 11, foot.y - 3},
               {foot.x + 10, foot.y}, {foot.x - 8, foot.y}},
              3.5);
  p.Shape(shoes, Look{0.3, 0.2, 0.15, 0.5, 2});
}

void Arm(Painter& p, const Outfit& l, Pt shoulder, Pt hand, bool back) {
  Color sleeve = back ? Darker(l.shirt, 0.18) : l.shirt;
  p.Capsule(shoulder, hand, 5.2);
  p.Shape(sleeve, Look{0.15, 0.2, 0.15, 0.2, 2});
  // Knight, robot and ninja show hands in the colour of their headgear, as gloves or metal.
  // DrawRoll and the separate hand sprite repeat this choice and must stay in agreement with it.
  Color skin = l.hat == Hat::Knight || l.hat == Hat::Robot ? l.hatColor : l.skin;
  if (l.hat == Hat::Ninja) skin = l.hatColor;
  p.Circle(hand.x, hand.y, 5.8);
  p.Shape(back ? Darker(skin, 0.15) : skin, Look{0.2, 0.2, 0.15, 0.3, 2});
}

void Torso(Painter& p, const Outfit& l, double t) {
  cairo_t* cr = p.cr;
  if (l.hat == Hat::Wizard) {
    // A robe flaring at the hem.
    double f = std::sin(t * 2 * kPi) * 2;
    // The hem widens and narrows on both sides at once: 36 units wide at phase 0 and 40 at phase
    // 0.25. The robe replaces the whole shirt, hence the early return.
    p.RoundPoly({{-11, -44}, {11, -44}, {17 + f, -12}, {-19 - f, -12}}, 6);
    p.Shape(l.shirt);
    p.RoundPoly({{-2, -44}, {4, -44}, {6, -12}, {-1, -12}}, 1.5);
    p.Fill(WithAlpha(l.trim, 0.9));
    return;
  }
  p.RoundRect(-15, -46, 30, 33, 11);
  p.Shape(l.shirt);
  cairo_save(cr);
  // Shape has used up the path, so the same rectangle is built again as a clip. The trims below
  // run from -16 to 16, one unit past the shirt on each side, and are cut to its rounded outline.
  p.RoundRect(-15, -46, 30, 33, 11);
  cairo_clip(cr);
  switch (l.hat) {
    case Hat::Bandana:
      for (int i = 0; i < 3; ++i) {
        p.RoundRect(-16, -39 + i * 9, 32, 4, 1);
        p.Fill(l.trim);
      }
      break;
    case Hat::Cowboy:
      p.RoundPoly({{-16, -47}, {-4, -47}, {-7, -12}, {-16, -12}}, 2);
      p.Shape(l.trim, Look{0.1, 0.1, 0, 0.2, 1.5});
      p.RoundPoly({{16, -47}, {6, -47}, {9, -12}, {16, -12}}, 2);
      p.Shape(l.trim, Look{0.1, 0.1, 0, 0.2, 1.5});
      break;
    case Hat::Knight:
      p.RoundRect(-16, -26, 32, 6, 2);
      p.Shape(l.trim, Look{0.3, 0.2, 0, 0.5, 1.5});
      p.Star(0, -36, 5, 2.2, 4, 0);
      p.Fill(l.trim);
      break;
    case Hat::Robot:
      p.RoundRect(-6, -38, 14, 10, 3);
      p.Shape(Hex(0x24304a), Look{0, 0, 0, 0.3, 1.5});
      p.Circle(-2, -33, 1.6);
      p.Fill(Hex(0x7ff7ff));
      p.Circle(3, -33, 1.6);
      p.Fill(Hex(0xff4f5e));
      break;
    case Hat::Ninja:
      p.RoundRect(-16, -26, 32, 5, 2);
      p.Fill(l.trim);
      break;
    case Hat::Pigtails:
      p.RoundRect(-16, -26, 32, 14, 2);  // skirt band
      p.Shape(Darker(l.shirt, 0.1), Look{0.1, 0.1, 0, 0, 1.5});
      p.Circle(0, -38, 3);
      p.Fill(l.trim);
      break;
    case Hat::Safari:
      p.RoundRect(2, -42, 8, 8, 2);
      p.Shape(Darker(l.shirt, 0.15), Look{0, 0, 0, 0, 1.5});
      p.RoundRect(-16, -22, 32, 5, 1);
      p.Fill(Hex(0x5a3b24));
      break;
    case Hat::Viking:
      p.RoundRect(-16, -24, 32, 6, 2);
      p.Shape(l.trim, Look{0.2, 0.2, 0, 0.3, 1.5});
      break;
    // Only the cap gets here: the wizard has returned already and the other hats have their own
    // case. The swimmer and the sailor wear caps, so they share this belt.
    default:
      // Collar stripe, belt and buckle.
      p.RoundRect(-16, -24, 32, 6, 2);
      p.Shape(Darker(l.pants, 0.1), Look{0.1, 0.1, 0, 0, 1.5});
      p.RoundRect(2, -25, 8, 8, 2);
      p.Shape(Hex(0xf2c230), Look{0.3, 0.1, 0, 0.5, 1.5});
      p.RoundRect(-6, -46, 14, 5, 2.5);
      p.Fill(WithAlpha(l.trim, 0.9));
      break;
  }
  cairo_restore(cr);
}

// Gear on the back gives several characters their own outline: the knight's cape, the
// ninja's sword, the viking's shield and the explorer's backpack.
void BackGear(Painter& p, const Outfit& l, double t) {
  cairo_t* cr = p.cr;
  const double flutter = std::sin(t * 2 * kPi) * 3;
  switch (l.hat) {
    case Hat::Knight: {
      cairo_new_path(cr);
      cairo_move_to(cr, -8, -46);
      // The trailing corner of the cape swings by the full flutter, the next by half and the front
      // ones not at all, so the cloth seems to hang from the shoulders.
      cairo_curve_to(cr, -20, -40, -26, -24, -30 + flutter, -6);
      cairo_line_to(cr, -18 + flutter * 0.5, -10);
      cairo_line_to(cr, -10, -4);
      cairo_line_to(cr, 2, -40);
      cairo_close_path(cr);
      p.Shape(Hex(0xd6302f));
      break;
    }
    case Hat::Ninja: {
      // Slung across the back, the hilt up behind the shoulder.
      p.Capsule({2, -14}, {-25, -48}, 3.6);
      p.Shape(Hex(0x4a3f6b), Look{0.2, 0.2, 0, 0.2, 1.8});
      p.Capsule({-29, -45}, {-21, -51}, 2.8);  // guard
      p.Shape(Hex(0xf2c230), Look{0.3, 0.2, 0, 0.5, 1.5});
      p.Capsule({-26, -50}, {-33, -59}, 3);  // hilt
      p.Shape(Hex(0xf0ece0), Look{0.2, 0.2, 0, 0.3, 1.5});
      break;
    }
    case Hat::Viking: {
      p.Circle(-17, -30, 16);
      p.Shape(Hex(0xb8743a), Look{0.25, 0.25, 0.15, 0.3});
      // Shape consumed the first circle, so the metal rim needs its own path.
      cairo_new_path(cr);
      cairo_arc(cr, -17, -30, 16, 0, 2 * kPi);
      p.Stroke(Hex(0xa9b4c2), 3.5);
      p.Circle(-17, -30, 5);
      p.Shape(Hex(0xc9d3e0), Look{0.4, 0.2, 0, 0.7, 1.5});
      break;
    }
    case Hat::Safari: {
      p.RoundRect(-27, -47, 16, 28, 6);
      p.Shape(Hex(0x8a6a3a), Look{0.2, 0.2, 0.15, 0.2});
      p.RoundRect(-29, -34, 8, 11, 3);
      p.Shape(Hex(0x6f5530), Look{0.1, 0.1, 0, 0, 1.5});
      break;
    }
    default: break;
  }
}

// A flared skirt over the tops of the legs.
void FrontGear(Painter& p, const Outfit& l, double t) {
  if (l.hat != Hat::Pigtails) return;
  const double sway = std::sin(t * 2 * kPi) * 1.5;
  // The skirt is painted after both legs and reaches down to y = -10, so it hides the hips at -16.
  // Only the hem sways.
  p.RoundPoly({{-15, -27}, {15, -27}, {21 + sway, -10}, {-21 + sway, -10}}, 4);
  p.Shape(Darker(l.shirt, 0.08), Look{0.2, 0.2, 0.1, 0.2});
  for (double x : {-8.0, 0.0, 8.0}) {
    cairo_new_path(p.cr);
    cairo_move_to(p.cr, x * 0.8, -24);
    // The sway is added at the lower end only, so the pleats tilt along with the hem while their
    // tops stay in place.
    cairo_line_to(p.cr, x * 1.15 + sway, -12);
    p.Stroke(WithAlpha(Darker(l.shirt, 0.4), 0.6), 1.5);
  }
}

// Draws the whole figure (without the front hand, which the game places over the gun).
void DrawFigure(Painter& p, const Outfit& l, const Pose& pose) {
  const Pt hipB{-5, -16}, hipF{5, -16};
  p.Save();
  // The whole body is lifted here and the lift is taken out again for the feet: with bob = -2.5, a
  // foot at 0 is passed as 2.5 and ends on the ground. Without that, planted feet would hover.
  p.Translate(0, pose.bob);
  BackGear(p, l, pose.t);
  Leg(p, l, hipB, {pose.backFoot.x, pose.backFoot.y - pose.bob}, true);
  Arm(p, l, {-5, -38}, pose.backHand, true);
  p.Save();
  // Moving to the hip line at y = -16 and back makes the torso tilt about the hips, so it stays
  // attached to the legs. A positive angle turns clockwise, which is forwards for a figure facing
  // right.
  p.Translate(0, -16);
  p.Rotate(pose.lean * 0.5);
  p.Translate(0, 16);
  Torso(p, l, pose.t);
  p.Restore();
  Leg(p, l, hipF, {pose.frontFoot.x, pose.frontFoot.y - pose.bob}, false);
  FrontGear(p, l, pose.t);
  p.Save();
  // The head follows the lean only in part: a lean of 6 shifts it to x = 4.9 and tilts it by 1.8
  // degrees.
  p.Translate(4 + pose.lean * 0.15, -68);
  p.Rotate(pose.lean * 0.3);
  DrawHead(p, l, pose.face, pose.t);
  p.Restore();
  p.Restore();
}

// Six frames make one stride, 60 degrees apart, so frame 6 would repeat frame 0. The feet run half
// a cycle apart.
Pose RunPose(int frame) {
  const double phi = 2 * kPi * frame / 6.0;
  auto foot = [](double psi, double hipX) {
    double x = hipX + 12 * std::sin(psi);
    // A foot rises only while it swings forwards and slides back along the ground otherwise. In
    // frame 0 the front foot is 9 units up and the back one is down; in frame 1 the lift is 4.5
    // and the feet are at x = 14.4 and -14.4.
    double lift = std::max(0.0, std::cos(psi)) * 9;
    return Pt{x, -lift};
  };
  Pose pose;
  pose.frontFoot = foot(phi, 4);
  pose.backFoot = foot(phi + kPi, -4);
  // The hand swings up to 40 degrees either way on a 16-unit arm. In frame 1 the angle is -34.6
  // degrees, which puts it at (-14.1, -24.8). The shoulder point (-5, -38) must match the one in
  // DrawFigure.
  double arm = 40 * std::sin(phi + kPi) * kPi / 180;
  pose.backHand = {-5 + 16 * std::sin(arm), -38 + 16 * std::cos(arm)};
  // The body is highest, by 2.5 units, in frames 0 and 3, and by 1.25 in the frames between, so it
  // bobs twice per stride.
  pose.bob = -2.5 * std::abs(std::cos(phi));
  pose.lean = 6;
  pose.t = frame / 6.0;
  return pose;
}

// The origin is given in canvas pixels, so the move must come before the scaling. The transform is
// not saved here; a caller that goes on drawing in pixels has to save and restore it.
void InDesignSpace(Painter& p, double originX, double originY, double scale) {
  p.Translate(originX, originY);
  p.Scale(scale, scale);
}

// Also the starting point for the other canvases in this file, which change the size and, for the
// shop pictures, the resolution and line weights. A new setting here therefore reaches those too.
Canvas BodyCanvas() {
  Canvas c;
  c.w = c.h = kBodyCanvas;
  c.ppu = kWorldPpu;
  c.outlinePx = 2.0;
  c.stickerPx = 2.2;
  return c;
}

// The curled ball of a rolling jump, centred on the canvas.
void DrawRoll(Painter& p, const Outfit& l) {
  cairo_t* cr = p.cr;
  // The ball is centred on the origin and not standing on it, so the caller must place the origin
  // at the canvas centre.
  p.Circle(0, 0, 34);
  p.Shape(l.shirt);
  // Knees and shoes tucked in front.
  p.Capsule({2, 10}, {20, 2}, 9);
  p.Shape(l.pants, Look{0.2, 0.2, 0.15, 0.3, 2});
  p.RoundPoly({{14, 16}, {30, 10}, {34, 18}, {20, 26}}, 4);
  p.Shape(l.shoes, Look{0.3, 0.2, 0.1, 0.5, 2});
  // Swirl lines hint at the spin.
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 26, kPi * 0.75, kPi * 1.25);
  p.Stroke(WithAlpha(kWhite, 0.6), 2.5);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 26, kPi * 1.7, kPi * 1.95);
  p.Stroke(WithAlpha(kWhite, 0.6), 2.5);
  p.Save();
  p.Translate(4, -12);
  // The smaller scale shrinks the head to a radius of 21.6 units, but not its outlines, because
  // their width is converted back from device pixels.
  p.Scale(0.72, 0.72);
  DrawHead(p, l, Face::Effort, 0.25);
  p.Restore();
  p.Circle(-22, 14, 6);
  Color hand = (l.hat == Hat::Knight || l.hat == Hat::Robot || l.hat == Hat::Ninja) ? l.hatColor : l.skin;
  p.Shape(hand, Look{0.2, 0.2, 0.15, 0.3, 2});
}

// Standing for the shop, both arms relaxed at the sides.
void DrawStanding(Painter& p, const Outfit& l) {
  // Frame 0 supplies only the happy face and phase 0; the feet, the hand, the bob and the lean are
  // overwritten below.
  Pose pose = RunPose(0);
  pose.frontFoot = {8, 0};
  pose.backFoot = {-8, 0};
  pose.backHand = {-14, -26};
  pose.bob = 0;
  pose.lean = 0;
  DrawFigure(p, l, pose);
  // DrawFigure omits the front arm, so a picture without a gun has to add it, after the figure so
  // that it lies over the body.
  Arm(p, l, {6, -37}, {16, -22}, false);
}

// Flying on the jetpack: leaning into the climb, legs trailing and kicking a little.
Pose JetpackPose(int frame) {
  Pose pose;
  // Between the two frames the feet move apart by 4 units each, from 9 units of spacing to 17.
  const double kick = frame == 0 ? 0 : 4;
  pose.backFoot = {-12 - kick, -5};
  pose.frontFoot = {-3 + kick, -1};
  pose.backHand = {-16, -48};  // waving the free arm behind
  pose.bob = -3;
  pose.lean = 12;
  pose.face = Face::Happy;
  pose.t = frame * 0.5;
  return pose;
}

// Each character's card colour: ten hues a child can name.
Color CardColor(int i) {
  const uint32_t hues[] = {0x3d8bff, 0xe8383d, 0x2fc6b8, 0xf08a2a, 0x8e9bb0,
                           0x74b83a, 0xff6fae, 0xb98a46, 0x7a4fd1, 0xf2c230};
  // i counts from 1, and numbers above 10 start the hues again: 11 gets the colour of 1. Zero
  // would index before the array.
  return Hex(hues[(i - 1) % 10]);
}

}  // namespace

// A shop card (360x450 at ppu 100): a coloured frame, a sunny backdrop and a band at the
// bottom for the price; `draw` paints the item in the backdrop, clipped to it.
void DrawShopCard(Painter& p, Color c, const std::function<void(Painter&)>& draw) {
  constexpr double w = 360, h = 450, m = 10;
  cairo_t* cr = p.cr;
  // The drop shadow is the frame's shape moved down by 8. The frame's height of 450 - 20 - 8 = 422
  // leaves room for it, so the shadow ends at 440, exactly the bottom margin.
  p.RoundRect(m, m + 8, w - 2 * m, h - 2 * m - 8, 40);
  p.Fill(WithAlpha(kInk, 0.3));
  p.RoundRect(m, m, w - 2 * m, h - 2 * m - 8, 40);
  p.Shape(c, Look{0.3, 0.2, 0, 0.35, 5});
  // The backdrop starts at (26, 26) and measures 308 x 300, so it ends at y = 326. Figures should
  // keep within that.
  const double bx = m + 16, by = m + 16, bw = w - 2 * m - 32, bh = 300;
  cairo_save(cr);
  // The clip uses up its path, so the rectangle is built twice: once to limit the painting and
  // once to be filled.
  p.RoundRect(bx, by, bw, bh, 28);
  cairo_clip(cr);
  p.RoundRect(bx, by, bw, bh, 28);
  p.FillVertical(Lighter(c, 0.8), Lighter(c, 0.35));
  const double cx = w / 2, cy = by + bh * 0.45;
  for (int k = 0; k < 12; ++k) {
    // Twelve rays start 30 degrees apart and are about 13 degrees wide. Their length of 500 goes
    // well past the farthest corner, some 226 away, so the clip and not the ray forms the visible
    // end.
    const double a0 = k * kPi / 6, a1 = a0 + kPi / 14;
    p.Poly({{cx, cy}, {cx + 500 * std::cos(a0), cy + 500 * std::sin(a0)},
            {cx + 500 * std::cos(a1), cy + 500 * std::sin(a1)}});
    p.Fill(WithAlpha(kWhite, 0.28));
  }
  p.Ellipse(cx, by + bh - 26, 96, 16);  // ground shadow
  p.Fill(WithAlpha(Darker(c, 0.5), 0.35));
  // The item is painted over the rays and the ground shadow. The restore that follows drops the
  // clip and any transform draw has set, provided its own saves and restores balance; a path left
  // open would carry over.
  draw(p);
  cairo_restore(cr);
  // The edge line comes after the clip is lifted; inside it, only the inner half of its width
  // would show.
  p.RoundRect(bx, by, bw, bh, 28);
  p.Stroke(WithAlpha(kInk, 0.6), 3.5);
  // The band under the backdrop, darker, where the price plate sits.
  p.RoundRect(bx, by + bh + 12, bw, h - 2 * m - 8 - bh - 44, 22);
  p.Fill(WithAlpha(Darker(c, 0.45), 0.55));
}

namespace {

void AddCharacter(Bakery& b, int i) {
  const Outfit l = LookOf(i);
  const std::string base = "char/" + std::to_string(i) + "/";
  for (int f = 0; f < 6; ++f) {
    // The outfit and the frame number are captured by value, so a recipe does not depend on this
    // function's locals if it is painted after the function has returned.
    b.Add(base + "run_" + std::to_string(f), BodyCanvas(), [l, f](Painter& p) {
      InDesignSpace(p, kBodyCanvas / 2.0, kFeetY, kScale);
      DrawFigure(p, l, RunPose(f));
    });
  }
  b.Add(base + "jump", BodyCanvas(), [l](Painter& p) {
    InDesignSpace(p, kBodyCanvas / 2.0, kFeetY, kScale);
    // The feet are set from the ground and the body is lifted by 6, so the legs stretch. Phase
    // 0.25 is the peak of the sine and shows tails, plume and cape at full swing.
    Pose pose;
    pose.frontFoot = {14, -10};
    pose.backFoot = {-14, -2};
    pose.backHand = {-18, -52};
    pose.bob = -6;
    pose.lean = 4;
    pose.face = Face::Effort;
    pose.t = 0.25;
    DrawFigure(p, l, pose);
  });
  b.Add(base + "roll", BodyCanvas(), [l](Painter& p) {
    // Unlike the standing poses, the origin is the middle of the canvas, so the ball turns in
    // place about the pivot.
    InDesignSpace(p, kBodyCanvas / 2.0, kBodyCanvas / 2.0, kScale);
    DrawRoll(p, l);
  });
  b.Add(base + "dead", BodyCanvas(), [l](Painter& p) {
    // Flat on the back, head to the left, face up.
    InDesignSpace(p, 144, 106, 1.15);
    // The quarter turn sends the figure's up direction to the left and its front upwards. It
    // happens about the soles at x = 144, so the 100 units at scale 1.15 put the top of the head
    // at x = 29.
    p.Rotate(-90);
    Pose pose;
    pose.frontFoot = {10, -4};
    pose.backFoot = {-6, 0};
    pose.backHand = {-20, -30};
    pose.face = Face::Dead;
    DrawFigure(p, l, pose);
  });
  Canvas head = BodyCanvas();
  head.w = head.h = 128;
  b.Add(base + "head", head, [l](Painter& p) {
    // The origin is the head's centre, 2 px left of the canvas middle and 2 px below it. The
    // wizard's hat, 50 units high, still ends 66 - 60 = 6 px from the top.
    InDesignSpace(p, 62, 66, 1.2);
    DrawHead(p, l, Face::Happy, 0);
  });
  Canvas hand = BodyCanvas();
  hand.w = hand.h = 32;
  b.Add(base + "hand", hand, [l](Painter& p) {
    InDesignSpace(p, 16, 16, kScale);
    Color skin = (l.hat == Hat::Knight || l.hat == Hat::Robot || l.hat == Hat::Ninja) ? l.hatColor : l.skin;
    // The cuff lies behind the palm and is painted first, so the hand overlaps the end of the
    // sleeve.
    p.Capsule({-9, -1}, {-5, -1}, 4.6);
    p.Shape(l.shirt, Look{0.2, 0.2, 0.1, 0.2, 2});
    p.Circle(1, 0, 6.6);
    p.Shape(skin, Look{0.25, 0.2, 0.2, 0.4, 2});
    cairo_new_path(p.cr);
    cairo_move_to(p.cr, 0, -3);
    cairo_line_to(p.cr, 5, -3);
    p.Stroke(Darker(skin, 0.4), 1.4);
  });
  for (int f = 0; f < 2; ++f) {
    b.Add(base + "jetpack_" + std::to_string(f), BodyCanvas(), [l, f](Painter& p) {
      InDesignSpace(p, kBodyCanvas / 2.0, kFeetY, kScale);
      DrawFigure(p, l, JetpackPose(f));
    });
  }
  Canvas card = BodyCanvas();
  // This size must match the w and h fixed inside DrawShopCard, which does not look at the canvas.
  card.w = 360;
  card.h = 450;
  card.ppu = kUiPpu;
  card.outlinePx = 3.5;
  card.stickerPx = 0;
  b.Add(base + "card", card, [l, i](Painter& p) {
    DrawShopCard(p, CardColor(i), [&l](Painter& q) {
      q.Save();
      // The soles at y = 302 stand on the card's ground shadow, centred at 300. At scale 2.3 the
      // wizard's hat reaches up to 302 - 271 = 31, just below the backdrop's top edge at 26.
      InDesignSpace(q, 180, 302, 2.3);
      DrawStanding(q, l);
      q.Restore();
    });
  });
  Canvas shop = BodyCanvas();
  shop.w = shop.h = 320;
  shop.ppu = kUiPpu;
  shop.outlinePx = 3.5;
  shop.stickerPx = 4;
  b.Add(base + "shop", shop, [l](Painter& p) {
    InDesignSpace(p, 160, 300, 2.6);
    DrawStanding(p, l);
  });
}

// The swimmer bobs in a rubber ring and paddles with both arms.
void AddSwimmer(Bakery& b) {
  const Outfit l = SwimmerLook();
  for (int f = 0; f < 6; ++f) {
    b.Add("char/swimmer/swim_" + std::to_string(f), BodyCanvas(), [l, f](Painter& p) {
      const double phi = 2 * kPi * f / 6.0;
      InDesignSpace(p, kBodyCanvas / 2.0, kFeetY, kScale);
      // Applied before any part is drawn, so the swimmer and the ring rise and sink together by 2
      // units.
      p.Translate(0, 2 * std::sin(phi));
      double a = std::sin(phi) * 0.9;
      // The arms work in opposite phase: in frame 1 the back hand is down at y = -28.75 while the
      // front one, drawn last, is up at -51.25.
      Arm(p, l, {-4, -40}, {-4 - 18 * std::cos(a), -40 + 16 * std::sin(a)}, true);
      Torso(p, l, 0);
      p.Save();
      p.Translate(4, -68);
      DrawHead(p, l, Face::Happy, 0);
      p.Restore();
      // The ring, striped, with the body inside it.
      cairo_t* cr = p.cr;
      p.Ellipse(0, -18, 34, 13);
      cairo_new_sub_path(cr);
      p.Ellipse(0, -20, 18, 5);
      // The inner ellipse becomes a hole, through which the body drawn before stays visible.
      // Shape's first fill and its clip both use the rule in force, so it must be set before the
      // call.
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      // Shape clears the path, and the ring is needed twice more: to clip the stripes and to draw
      // the edge again.
      cairo_path_t* ring = cairo_copy_path(cr);
      p.Shape(Hex(0xff6a3d));
      cairo_save(cr);
      cairo_append_path(cr, ring);
      cairo_clip(cr);
      for (int s = 0; s < 4; ++s) {
        double x = -30 + s * 20;
        p.Poly({{x, -40}, {x + 8, -40}, {x + 14, 0}, {x + 6, 0}});
        p.Fill(WithAlpha(kWhite, 0.95));
      }
      cairo_restore(cr);
      // The stripes have painted over the inner half of the outline, so it is drawn once more on
      // top of them.
      cairo_append_path(cr, ring);
      p.Outline(2);
      cairo_path_destroy(ring);
      // The rule was set outside the save and restore pair, so it has to be put back by hand
      // before the shine and the front arm.
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      p.Gloss(-14, -26, 8, 3, 0.6);
      double a2 = std::sin(phi + kPi) * 0.9;
      Arm(p, l, {6, -40}, {8 + 18 * std::cos(a2), -40 + 16 * std::sin(a2)}, false);
    });
  }
}

// A little sailing boat with a sailor at the tiller, rocking over four frames.
void AddShip(Bakery& b) {
  const Outfit l = SailorLook();
  Canvas c = BodyCanvas();
  c.w = 256;
  c.h = 224;
  for (int f = 0; f < 4; ++f) {
    b.Add("char/ship/ship_" + std::to_string(f), c, [l, f](Painter& p) {
      cairo_t* cr = p.cr;
      // Four frames are a quarter cycle apart, so the boat tilts by 0, 4, 0 and -4 degrees and
      // shifts by 1.5, 0, -1.5 and 0 units. The two level frames therefore still differ in height.
      const double phi = 2 * kPi * f / 4.0;
      InDesignSpace(p, 128, 196, kScale);
      p.Rotate(std::sin(phi) * 4);
      p.Translate(0, std::cos(phi) * 1.5);
      // Mast and sails.
      p.RoundRect(-6, -128, 6, 108, 3);
      p.Shape(Hex(0x8a5a33), Look{0.2, 0.2, 0.1, 0.3, 2});
      // The sails fill and slacken with the rocking: billow is 6, 9, 6 and 3 over the four frames.
      // The red stripe uses it as well, so its free edge moves with the sail.
      double billow = 6 + 3 * std::sin(phi);
      cairo_new_path(cr);
      cairo_move_to(cr, 2, -122);
      cairo_curve_to(cr, 40 + billow, -100, 46 + billow, -60, 48, -32);
      cairo_line_to(cr, 2, -32);
      cairo_close_path(cr);
      p.Shape(Hex(0xfff8ea));
      p.RoundPoly({{2, -96}, {30 + billow * 0.8, -80}, {36 + billow, -62}, {2, -62}}, 2);
      p.Fill(WithAlpha(Hex(0xe8383d), 0.9));
      cairo_new_path(cr);
      cairo_move_to(cr, -6, -118);
      cairo_curve_to(cr, -30 - billow, -96, -36 - billow, -70, -38, -44);
      cairo_line_to(cr, -6, -44);
      cairo_close_path(cr);
      p.Shape(Hex(0xf1e7d2));
      p.RoundPoly({{-3, -138}, {20, -132 + 2 * std::sin(phi * 2)}, {-3, -126}}, 2);
      p.Shape(Hex(0xe8383d), Look{0.2, 0.2, 0, 0.3, 2});
      // Sailor sitting in the stern.
      p.Save();
      p.Translate(-42, -34);
      // The reduced scale also applies to the second move below, so the head keeps its usual place
      // relative to the torso.
      p.Scale(0.85, 0.85);
      Torso(p, l, 0);
      p.Translate(4, -68);
      DrawHead(p, l, Face::Happy, 0);
      p.Restore();
      // Hull.
      cairo_new_path(cr);
      cairo_move_to(cr, -84, -40);
      cairo_line_to(cr, 88, -40);
      cairo_curve_to(cr, 80, -14, 64, 0, 40, 0);
      cairo_line_to(cr, -50, 0);
      cairo_curve_to(cr, -70, 0, -80, -16, -84, -40);
      cairo_close_path(cr);
      p.Shape(Hex(0xd9453d));
      // The rail runs from y = -42 to -33 and covers the hull's straight upper edge at -40,
      // outline included.
      p.RoundRect(-84, -42, 172, 9, 4);
      p.Shape(Hex(0xfff8ea), Look{0.2, 0.2, 0.1, 0.4, 2});
      for (int k = 0; k < 3; ++k) {
        p.Circle(-30 + k * 30, -20, 6);
        p.Shape(Hex(0x9ad7ff), Look{0.4, 0.1, 0.2, 0.9, 2});
      }
    });
  }
}

}  // namespace

void AddCharacters(Bakery& b) {
  // The range matches the cases of LookOf. Each runner adds 15 pictures, the swimmer 6 and the
  // ship 4, which makes 160 recipes.
  for (int i = 1; i <= 10; ++i) AddCharacter(b, i);
  AddSwimmer(b);
  AddShip(b);
}

}  // namespace artbake
