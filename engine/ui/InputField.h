#pragma once
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// An editable text line. Writing the text notifies on a change; ending the edit (the
// player pressing done, or a script) sends the final text.
class InputField : public Selectable {
public:
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;
    int characterLimit = 0;  // 0: no limit

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    void EndEdit() { onEndEdit.Invoke(text_); }

private:
    std::string Limit(std::string text) const;
    std::string text_;
};

}  // namespace engine
