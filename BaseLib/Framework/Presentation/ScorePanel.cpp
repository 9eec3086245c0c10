/*
 * Puts the current Score from ScoreData into text components, on a notification for ScorePanel and
 * on enable for ScoreboardPanel; both read it through CurrentScoreText, so they format it alike.
 */
#include "BaseLib/Framework/Presentation/ScorePanel.h"

#include <string>

#include "BaseLib/Framework/App/ScoreData.h"
#include "BaseLib/Framework/App/ScoreKey.h"
#include "Engine/UI/Text.h"

namespace Vunel::BaseLib::Framework {

std::string ScorePanel::CurrentScoreText() {
    return std::to_string(ScoreData::GetSingleton().GetScore(BoxEnum(ScoreKey::Score)));
}

void ScorePanel::OnNext(ScoreInfo* value) {
    // The key only signals a change; the text is read afresh whichever key it was.
    if (!value || !value->GetUpdatedKey()) return;
    if (Engine::Text* text = ScoreText.Get()) text->SetText(CurrentScoreText());
}

ScorePanel::~ScorePanel() {
    // The flag skips panels that were never subscribed or have already left.
    if (m_Subscribed) Unsubscribe();
}

void ScorePanel::Subscribe() {
    m_Subscribed = true;
    ScoreInfo::GetSingleton().Subscribe(this);
}

void ScorePanel::Unsubscribe() {
    m_Subscribed = false;
    ScoreInfo::GetSingleton().Unsubscribe(this);
}

void ScoreboardPanel::OnEnable() {
    if (Engine::Text* text = ScoreText.Get()) text->SetText(ScorePanel::CurrentScoreText());
}

}  // namespace Vunel::BaseLib::Framework
