// Precompiled for the screen layers (framework, game, meta, minigames, editor): the engine headers nearly
// every screen source includes, with the JSON library they pull in.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/motion/Animator.h"
#include "engine/motion/Routine.h"
#include "engine/motion/Tween.h"
#include "engine/template/Registry.h"
#include "engine/template/TemplateCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenUI.h"
