// The 114 conversations by the names the story events build them under; each plays the
// script of its own name.
#pragma once

#include <string>
#include <vector>

#include "storyline/ScriptedConversation.h"

// Generates one small class for each conversation from a single list, so the classes and the list
// of their names cannot drift apart. The list takes a macro X and applies it to each name; it is
// expanded twice, once to declare the classes and once to collect their names as strings. A new
// conversation needs one entry here and a script of exactly the same name in one of the play
// tables, because the name is the link between them.
#define GF_CONVERSATION_CLASSES(X) \
    X(DialogA) X(DialogC) X(DialogE) X(DialogF) X(DialogF1) X(LoreH) X(DialogH1A) X(DialogH1B) X(DialogH1C) \
    X(DialogH1D) X(DialogH1F) X(DialogH1E) X(DialogH1G) X(DialogH1) X(DialogK1) X(DialogK) X(DialogL1) \
    X(DialogL) X(DialogJ1) X(DialogJ2) X(DialogJ3) X(DialogN) X(DialogO) X(DialogO1) X(DialogP1) X(DialogP2) \
    X(DialogP2A) X(DialogQ) X(DialogR1) X(DialogR2) X(DialogR3) X(DialogR4) X(DialogNN) X(DialogNN1) \
    X(DialogOO) X(DialogPP1) X(DialogPP2) X(DialogPP3) X(DialogPP4) X(DialogPP5) X(DialogPP) X(DialogPP7) \
    X(DialogQQ) X(DialogRR1) X(DialogRR2) X(DialogRR3) X(DialogRR4) X(DialogJ1A) X(DialogPP6) \
    X(FraustVillagerFluff1) X(FraustVillagerFluff2) X(FraustVillagerFluff3) X(FraustVillagerFluff4) \
    X(FraustVillagerFluff5) X(FraustVillagerFluff6) X(FraustVillagerFluff7) X(FraustVillagerFluff8) \
    X(FraustVillagerFluff9) X(FraustVillagerFluff10) X(FraustVillagerFluff11) X(FraustVillagerFluff12) \
    X(FraustVillagerFluff13) X(FraustVillagerFluff14) X(FraustVillagerFluff15) X(FraustHomeFluff1) \
    X(CascadesVillagerFluff1) X(CascadesVillagerFluff2) X(CascadesVillagerFluff3) X(CascadesVillagerFluff4) \
    X(CascadesVillagerFluff5) X(CascadesVillagerFluff6) X(CascadesVillagerFluff7) X(CascadesVillagerFluff8) \
    X(CascadesVillagerFluff9) X(CascadesVillagerFluff10) X(EverflectVillagerFluff1) X(EverflectVillagerFluff2) \
    X(EverflectVillagerFluff3) X(EverflectVillagerFluff4) X(EverflectVillagerFluff5) \
    X(EverflectVillagerFluff6) X(EverflectVillagerFluff7) X(EverflectVillagerFluff8) \
    X(EverflectVillagerFluff9) X(EverflectVillagerFluff10) X(DialogFluff1) X(DialogFluff2) X(DialogFluff3) \
    X(DialogFluff4) X(DialogFluff5) X(DialogFluff6) X(DialogFluff7) X(DialogFluff8) X(DialogFluff9) \
    X(DialogFluff10) X(DialogFluff11) X(DialogFluff12) X(DialogFluff13) X(DialogFluff14) X(DialogFluff15) \
    X(DialogFluff16) X(DialogFluff17) X(DialogFluff18) X(DialogFluff19) X(DialogFluff20) X(DialogFluff21) \
    X(DialogFluff22) X(DialogFluff23) X(DialogFluff24) X(DialogFluff25) X(DialogFluff26) X(DialogFluff27) \
    X(DialogFluff28) X(DialogFluff29)

// #NAME turns the class name into the string given to the base class, so DialogA passes "DialogA".
// Renaming a class therefore changes the script name it asks for.
#define GF_DECLARE_CONVERSATION(NAME)                \
    class NAME : public ScriptedConversation {       \
    public:                                          \
        NAME() : ScriptedConversation(#NAME) {}      \
    };
// Takes no semicolon, since each expansion already ends its class with one.
GF_CONVERSATION_CLASSES(GF_DECLARE_CONVERSATION)
#undef GF_DECLARE_CONVERSATION

// The class names, in the order above.
inline const std::vector<std::string>& conversationClassNames() {
// The trailing comma separates the strings; the one left after the last name is allowed in a
// braced list.
#define GF_CONVERSATION_NAME(NAME) #NAME,
    static const std::vector<std::string> names = {GF_CONVERSATION_CLASSES(GF_CONVERSATION_NAME)};
#undef GF_CONVERSATION_NAME
    // Built on the first call and shared by later ones, so the reference stays valid.
    return names;
}
