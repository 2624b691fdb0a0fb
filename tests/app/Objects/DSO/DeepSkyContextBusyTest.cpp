// The deep-sky layer's own copies of the catalogue's objects count as busy
// when the selection or the close view holds the same object, and take the
// info fade from the shared info state.
#include "app/Objects/DSO/DeepSkyContext.h"
#include "app/Objects/Sky/InfoState.h"
#include "common/Initializer/ServiceInitializer.h"
#include "sky/DezOdirBase.h"
#include "tests/app/Interface/InfoView/InfoProviderFakes.h"

#include <gtest/gtest.h>

namespace {

using InfoFakes::Plain;
using Morvane::Noctilo::DeepSkyContext;
using Morvane::Noctilo::InfoState;
using Morvane::Sky::DezOdirBase;
using Morvane::Sky::SkyObjectType;

class DeepSkyBusy : public ::testing::Test {
protected:
    void SetUp() override {
        DezOdirBase::ResetForTests();
        Morvane::ServiceInitializer::ClearAll();
    }
    void TearDown() override {
        DezOdirBase::ResetForTests();
        Morvane::ServiceInitializer::ClearAll();
    }
};

TEST_F(DeepSkyBusy, TheLayersCopyOfTheSelectedOrShownObjectIsBusy) {
    DeepSkyContext context;
    Plain layerCopy(SkyObjectType::DeepSpace, 255), other(SkyObjectType::DeepSpace, 31), star(SkyObjectType::Star, 255);
    auto selected = std::make_shared<Plain>(SkyObjectType::DeepSpace, 255);
    EXPECT_FALSE(context.IsBusy(layerCopy));
    DezOdirBase::Instance().GetSelectedObject.Add([selected] { return selected; });
    EXPECT_TRUE(context.IsBusy(layerCopy)) << "same kind and id as the selection";
    EXPECT_FALSE(context.IsBusy(other));
    EXPECT_FALSE(context.IsBusy(star)) << "another kind with the same id";

    // In the close view the shown object stays busy after the selection moved on, and the rest fades.
    DezOdirBase::ResetForTests();
    auto state = std::make_shared<InfoState>();
    state->InfoObject = std::make_shared<Plain>(SkyObjectType::DeepSpace, 31);
    state->IsInfoMode = true;
    state->Fade = 0;
    Morvane::ServiceInitializer::RegisterInstance<InfoState>(state);
    EXPECT_TRUE(context.IsBusy(other));
    EXPECT_FALSE(context.IsBusy(layerCopy));
    EXPECT_TRUE(context.IsInfoMode());
    EXPECT_EQ(context.InfoFade(), 0.0f);
}

} // namespace
