// The shipped app off screen answers the sky-object icon service, over the
// running sky's information service: a planet, a star and a deep-sky object
// each get a picture named after the object, and a search row shows its own
// over the whole of the list's icon sprite.
#include "tests/app/InProcessApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <unistd.h>

#include "app/Interface/SearchView/NoctiloSearchItem.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Sprite.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "sky/Objects/DSO/DeepSpaceObject.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/Icons/ISkyObjectIconLoader.h"
#include "sky/Objects/Info/ISkyObjectsInfoProvider.h"
#include "sky/Objects/Stars/Star.h"

namespace {

using Morvane::ServiceInitializer;
namespace Sky = Morvane::Sky;

class SkyObjectIconsRun : public AppTestSupport::InProcessAppTest {
protected:
    // The process id keeps the name distinct when several test processes run at the same time.
    SkyObjectIconsRun() : InProcessAppTest("noctilo-sky-object-icons-" + std::to_string(getpid())) {}
};

// Plain copies of what was seen during the run, so the assertions made after it need no texture or
// sky object to be still alive.
struct Checked {
    std::string name, expected;
    int width = 0;
};

// Never fails by itself: a missing object leaves everything empty, and a missing picture leaves
// the name empty and the width 0. The test's later checks turn either into a failure. The expected
// name is the type's text, an underscore and the id, so planet 5 ends in "_5".
Checked Check(Sky::ISkyObjectIconLoader& icons, const std::shared_ptr<Sky::SkyObject>& object) {
    Checked c;
    if (!object) return c;
    c.expected = Sky::ToString(object->type()) + "_" + std::to_string(object->id());
    if (auto texture = icons.Icon(object.get())) {
        c.name = texture->name;
        c.width = texture->width();
    }
    return c;
}

} // namespace

TEST_F(SkyObjectIconsRun, PlanetStarAndDeepSkyObjectGetTheirPicturesAndASearchRowShowsOne) {
    bool answered = false, done = false;
    Checked planet, star, deepSky;
    std::string starSpectral;
    int rowWidth = 0;
    float iconU = 0, iconV = 0;
    Engine::HeadlessPlayer player;
    ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
    auto* node = Engine::SceneObject::Create("IconsScript");
    // Keeps the script's node through scene changes during start-up; otherwise the step below
    // could vanish before the sky is ready.
    Engine::Object::DontDestroyOnLoad(node);
    auto* script = node->AddComponent<AppTestSupport::FrameScript>();
    // Runs inside the player's frames and writes into the locals above by reference, which is
    // sound because Run returns before they go out of scope.
    script->step = [&](int) {
        auto* icons = ServiceInitializer::Instance<Sky::ISkyObjectIconLoader>();
        auto* objects = ServiceInitializer::Instance<Sky::IObjects>();
        auto* info = ServiceInitializer::Instance<Sky::ISkyObjectsInfoProvider>();
        answered = answered || icons;
        // The services may come up over several frames, so an early frame simply returns and a
        // later one tries again. Once done is set the checks are not repeated.
        if (done || !icons || !objects || !info) return;
        // Sirius is the star catalogue's first entry.
        auto sirius = objects->SkyObject(Sky::SkyObjectType::Star, 1);
        std::shared_ptr<Sky::SkyObject> m31;
        for (const auto& o : objects->SkyObjects(Sky::SkyObjectType::DeepSpace)) {
            auto* dso = dynamic_cast<Sky::DeepSpaceObject*>(o.get());
            if (dso && dso->Catalogs.M == 31) m31 = o;
        }
        // The information service can be there before the catalogues are filled, so both objects
        // are awaited as well.
        if (!sirius || !m31) return;
        done = true;
        planet = Check(*icons, objects->SkyObject(Sky::SkyObjectType::Planet, 5));
        star = Check(*icons, sirius);
        starSpectral = std::dynamic_pointer_cast<Sky::Star>(sirius)->spectralType;
        deepSky = Check(*icons, m31);
        Morvane::Noctilo::NoctiloSearchItem row(sirius, info, true, true, true);
        if (auto image = row.itemImage()) rowWidth = image->width();
        // The list's icon sprite maps the whole picture, whatever its pixel size.
        if (auto icon = Engine::Template::Load("Templates/Interface/Search/Icon")) {
            Engine::SceneObject* made = Engine::Instantiate(icon, nullptr);
            if (auto* sprite = made ? made->GetComponent<Morvane::Interface::Sprite>() : nullptr) {
                // The share of the texture that the sprite covers: 1 means the whole width. A size
                // of zero gives 0 instead of a division by zero, and so fails the check for 1
                // after the run.
                iconU = sprite->uv_size.x > 0 ? sprite->uv_width / sprite->uv_size.x : 0;
                iconV = sprite->uv_size.y > 0 ? sprite->uv_height / sprite->uv_size.y : 0;
            }
            // The instance was made only to be measured, so it is removed again; the loaded
            // template itself stays.
            if (made) Engine::Object::Destroy(made);
        }
    };
    // The assertions follow the run because a fatal one inside the step would only leave the
    // lambda, not the test.
    ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(320, 180, 12, "icons.png")));
    EXPECT_TRUE(answered) << "nothing answers the icon service";
    ASSERT_TRUE(done) << "the sky's objects never came up";
    for (const auto* c : {&planet, &star, &deepSky}) {
        EXPECT_FALSE(c->expected.empty());
        EXPECT_EQ(c->name, c->expected);
        EXPECT_GE(c->width, 32) << c->expected;
    }
    // Only the class letter is compared, so the subclass and luminosity parts of the text may
    // vary.
    EXPECT_EQ(starSpectral.substr(0, 1), "A");
    // The row was built for the same star, so its picture must be as wide as the one the icon
    // service gave.
    EXPECT_EQ(rowWidth, star.width);
    EXPECT_FLOAT_EQ(iconU, 1.0f);
    EXPECT_FLOAT_EQ(iconV, 1.0f);
}
