/*
 * Builds the error line for a read of the wrong type, naming the kind held and the class behind
 * it.
 */
#include "framework/Qiv_Arg.h"

#include "engine/Log.h"

// kind() casts the variant's index to Kind, so Kind and Value must keep the same order or these
// names go wrong.
const char* Qiv_Arg::KindName(Kind kind) {
    switch (kind) {
        case Kind::None:
            return "none";
        case Kind::Bool:
            return "bool";
        case Kind::Int:
            return "int";
        case Kind::Float:
            return "float";
        case Kind::Char:
            return "char";
        case Kind::Text:
            return "text";
        case Kind::Vec2:
            return "Vec2";
        case Kind::Vec3:
            return "Vec3";
        case Kind::Object:
            return "object";
        case Kind::Action:
            return "action";
        case Kind::Record:
            return "record";
    }
    return "?";
}

void Qiv_Arg::ReportMismatch(const char* wanted) const {
    std::string held = KindName(kind());
    if (auto* rec = std::get_if<Record>(&value_)) held += std::string(" ") + rec->type.name();
    // An object already gone adds no class name, since typeid needs a living object to look at.
    if (auto* ref = std::get_if<qiv::Ref<qiv::Object>>(&value_); ref && ref->get())
        held += std::string(" ") + typeid(*ref->get()).name();
    qiv::LogError("Qiv_Arg: read as " + std::string(wanted) + ", holds " + held);
}
