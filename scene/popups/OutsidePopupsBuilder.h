#pragma once

namespace zb {
class Element;
}
class InfoPopup;
class PopupWhatsNew;
class RatePopup;
class SharePopup;

// The information, rate, share and what's-new popups as the scene stores them, built inactive under `parent`
// (a full-canvas element centred on the screen); `covered` is what each hides while shown (may be null).
// The three gated ones keep their content at "Padding/Menu" and the parental gate beside it:
//
//   PopupInfo        Padding/Menu: Icon, TextTitle, TextMessage, MoreApps (TextMoreApps) -> OnSiteClicked,
//                    Suggestions (TextSuggestions) -> OnEmailClicked, Privacy (BtnPrivacy) -> OnPrivacyClicked,
//                    Close (BtnClose) -> OnCancelClicked;  Padding/Locker
//   PopupRate        Padding/Menu: Icon, TextTitile, TextMessage, Rate (BtnRate) -> OnRateClicked,
//                    Close (BtnClose) -> OnCancelClicked;  Padding/Locker
//   PopupShare       Padding/Menu: Icon, TextTitile, TextMessage, Share (BtnShare) -> OnShareClicked,
//                    Close (BtnClose) -> OnCancelClicked;  Padding/Locker
//   PopupWhatsNew    Padding: TextTitile, TextMessage1..5, Close -> OnCancelClicked
class OutsidePopupsBuilder {
public:
    static InfoPopup* BuildInfo(zb::Element& parent, zb::Element* covered);
    static RatePopup* BuildRate(zb::Element& parent, zb::Element* covered);
    static SharePopup* BuildShare(zb::Element& parent, zb::Element* covered);
    static PopupWhatsNew* BuildWhatsNew(zb::Element& parent, zb::Element* covered);
};
