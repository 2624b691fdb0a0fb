#pragma once
#include <array>
#include <memory>
#include <vector>

#include "app/Interface/EdgeSlide.h"

namespace Engine {
class Texture2D;
}
namespace Morvane::Interface {
class Control;
class Slider;
class Spinner;
class SpriteText;
} // namespace Morvane::Interface
namespace Morvane::Sky {
class GalaScript;
}

// The three bars of the main screen beside the time drum: the spectrum drum at
// the left edge that turns the Milky Way through its bands, and the magnitude
// and blend sliders of the sensor mode (left and right edge). The rules are
// apart from the screen so they can be checked alone; positions of the drum are
// in points, one band a cell. Main thread only.
namespace Morvane::Noctilo::MainScreenBars {

// What the bars' wish to be on screen depends on.
struct Facts {
    bool sensorOn = false;
    // A panel, alert or transition covers the sky.
    bool covered = false;
    bool infoAnimating = false;
    bool cameraPictureShown = false;
    // The menu's spectrum switch and the sensor mode's blend wish (`States`).
    bool spectrumSetting = false;
    bool arMode = false;
};
bool SpectrumShown(const Facts& f);
bool MagnitudeShown(const Facts& f);
bool BlendShown(const Facts& f);

// The bars slide in and out at their edges like the time drum.
using EdgeSlide::Active;

// The spectrum drum: band i (GalaModes order) sits `kCell` points above band i + 1,
// position 0 is the visible band, the range gamma ray (-2 cells) to radio (+4).
inline constexpr float kSpectrumWidth = 96, kSpectrumHeight = 220;
inline constexpr double kCell = 44;
inline constexpr int kBands = 7;
inline constexpr double kMinPosition = -2 * kCell, kMaxPosition = 4 * kCell;
inline constexpr float kLabelHeight = 20;

// Localization keys of the bands' names, in GalaModes order.
const std::array<const char*, kBands>& BandNameKeys();
// Bottom border of band i's label on a bar of `barHeight` at `position`.
float LabelBottom(int band, float barHeight, float labelHeight, double discretization, double position);
// Alpha of band i's label while the drum is touched or turning: 1 at the centre,
// none two and a half cells away.
float LabelAlpha(int band, double position, double discretization);
// 1 on the visible band, 0 a cell or more away.
float VisibleSpectreFade(double position, double discretization);
// Shows the band the position stands for, with the next one blended over it in between.
void ApplyBand(Sky::GalaScript& gala, double position, double discretization);
// One frame of the way back to the visible band once the spectrum bar is switched
// off: a blend towards it rising at two a second. True when the Milky Way is back
// on the plain visible band (the drum then goes back to 0).
bool ReturnToVisible(Sky::GalaScript& gala, float dt);
// Whether the Milky Way shows anything but the plain visible band.
bool OffVisible(const Sky::GalaScript& gala);

// The drum's ruled strip: a faint rule between bands and the drum's shading.
std::shared_ptr<Engine::Texture2D> SpectrumStripTexture();
// The drum at the left edge of `parent`, vertically centred, snapping to bands, hidden.
Interface::Spinner* CreateSpectrumBar(Interface::Control* parent);
// One label a band from the "BandLabel" template under the drum, transparent and inactive.
std::vector<Interface::SpriteText*> CreateSpectrumLabels(Interface::Spinner* bar);
// Places the labels for the drum's position.
void PlaceLabels(const std::vector<Interface::SpriteText*>& labels, const Interface::Spinner& bar);

// The slider bars from their templates ("MagnitudeBar", "BlendBar") under `parent`,
// hidden beyond their edge; null without the template.
Interface::Control* CreateSliderBar(Interface::Control* parent, const char* name);
// The slider among a bar's children.
Interface::Slider* FindSlider(Interface::Control* bar);
inline constexpr float kSliderBarWidth = 44;

} // namespace Morvane::Noctilo::MainScreenBars
