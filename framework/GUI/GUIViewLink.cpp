// Reports a view's destruction to its handler.
#include "framework/GUI/GUIViewLink.h"

#include "framework/GUI/GUIHandlerBase.h"

namespace Corvane::GUI {

void GUIViewLink::OnDestroy() {
    if (owner) owner->ForgetView(&gameObject());
    owner = nullptr;
}

}  // namespace Corvane::GUI
