#pragma once

namespace zb {
class Element;
}
class MainScreenController;

// The title screen as the scene stores it, centred at (CameraRigBuilder::MainX, 540):
//
//   MainScenery                 the MainScreen field: meadow, logo, titles, decorative cards
//     Background, Sun, Logo/Logo<Tag> and Title<Tag> for each language (LogoUk, TitleUk, LogoEn, ...),
//     Cards/Card0..Card4 (Animator)
//   MainScreen                  MainScreenController + Animator("AnimationState", rests in Showed)
//     Panels/BtnStart           the big Play pill -> OnStartClicked (caption TextStart)
//     TopPanel/BtnSettings, TopPanel/BtnInfo
//     BottomPanel/BtnRate, BottomPanel/BtnShare
class MainScreenBuilder {
public:
    static MainScreenController* Build(zb::Element& world);
};
