// The chatter: villagers on the map (the villager enters left-back, the player right-back,
// then the villager speaks) and Beasley at the inn (he enters left-front, the player
// right-front, then he speaks). Chatter keeps the music that is playing.
#include <initializer_list>

#include "storyline/ConversationScript.h"

namespace play {

namespace {

using enum Actor::Name;

// Builds the two chatter tables, the village's and the inn's, as plain data for the conversation
// library. Each entry starts as a name, a speaker and its lines; a small wrapper fixes the slots,
// and this helper turns them into two entrances followed by one spoken cue a line. The finished
// table then goes through ownedInOrder, which stamps each script with its event and its position.
// allScripts appends both tables after the story scripts, and the look-ups by name and by event
// work on that joined list. The helpers keep no state, so each call builds its table afresh.
Script chatter(const char* name, Actor::Name speaker, Slot speakerSlot, Slot playerSlot,
               std::initializer_list<const char*> lines) {
    // NO_EVENT only holds the owner's place until ownedInOrder writes the real one; its bounds of
    // -1 match neither event 2 nor event 3, so an unstamped script would be missing from both
    // events' names. The entrances come before the lines because an actor must hold a slot before
    // it speaks, which is what stagingFaults checks. The two slots must differ, or the player
    // would enter an occupied one. Both actors take the NEUTRAL pose that enter supplies by
    // default.
    Script script{name, NO_EVENT, MX_NONE, FROM_THE_PLACE, {enter(speaker, speakerSlot), enter(PLAYER, playerSlot)}};
    // Appends behind the two entrances, so n lines give n + 2 cues: the three lines of KABUZ_DEBTS
    // make five. The player stays silent here, and since say leaves the pose unchanged the speaker
    // remains neutral throughout. A cue stores the bare pointer, not a copy of the text, so a line
    // must outlive the table, as string literals do. An empty list would leave two silent
    // entrances.
    for (const char* line : lines) script.cues.push_back(say(speaker, line));
    return script;
}

// Puts both actors in the back row, on opposite sides, so neither entrance meets an occupied slot.
// Which of the three villagers is passed changes the actor but not the name shown, since
// DISPLAY_NAMES gives all three "Villager".
Script villager(const char* name, Actor::Name who, std::initializer_list<const char*> lines) {
    return chatter(name, who, LB, RB, lines);
}

// The front-row counterpart of villager, with the speaker fixed. Scripts made here differ only in
// name and lines, so DialogFluff8 and DialogFluff9 can share one list and still be two scripts,
// with indexes 7 and 8.
Script beasley(const char* name, std::initializer_list<const char*> lines) {
    return chatter(name, BEASLEY, LF, RF, lines);
}

// Beasley tells this one twice, at two inn visits.
constexpr std::initializer_list<const char*> KABUZ_DEBTS = {
    "The [r]Kabuz[/r] value their community above all else.",
    "They even keep their own system of debts: favours owed, not coins.",
    "I stayed with them a good while, but in the end I grew homesick.",
};

// Chatter scripts are indexed by their place in the event's table.
std::vector<Script> ownedInOrder(std::vector<Script> scripts, int event) {
    // The play:: is needed because the parameter event hides the function of the same name. It
    // makes an owner whose first and last event are equal, replacing whatever owner the script was
    // built with. Indexes start at 0, so FraustVillagerFluff1, first in its table, gets 0, and
    // scriptNamesOfEvent later sorts by them.
    for (size_t i = 0; i < scripts.size(); ++i) scripts[i].owner = play::event(event, int(i));
    // The table was taken by value, so the stamped copy belongs to this function and is moved out
    // to the caller.
    return scripts;
}

}  // namespace

// Holds 36 scripts: 15 FraustVillager entries, FraustHomeFluff1, then 10 each for Cascades and
// Everflect. Position alone decides the index, so FraustHomeFluff1 has 15, CascadesVillagerFluff1
// has 16 and EverflectVillagerFluff10 has 35. An entry inserted or removed in the middle shifts
// the index of each one after it; adding at the end leaves the others as they are.
std::vector<Script> villageChatterScripts() {
    // FraustHomeFluff1 is spelled out as a bare Script because the villager helper would bring in
    // a second actor; its NO_EVENT is overwritten here like the others'. Each name must match its
    // class in GF_CONVERSATION_CLASSES letter for letter, since a conversation is tied to its
    // script by name.
    return ownedInOrder({
        villager("FraustVillagerFluff1", VILLAGER_1, {
            "My great-grandfather told tales of [y]Everflect[/y], back when it was green and gentle.",
            "Now our [b]glaciers[/b] are melting, and I say the [y]Dekku[/y] are to blame."}),
        villager("FraustVillagerFluff2", VILLAGER_2, {
            "The Captain has to come and rescue us every single day. The poor man must be exhausted."}),
        villager("FraustVillagerFluff3", VILLAGER_3, {
            "I'm tired of all this [m]Eidolon[/m] trouble. They used to be our friends, you know."}),
        villager("FraustVillagerFluff4", VILLAGER_2, {
            "Out here the air is so clear you can see every star in the sky.",
            "My favourites are the [b]Frozen Stag[/b] and the [b]Heron's Wing[/b]."}),
        villager("FraustVillagerFluff5", VILLAGER_1, {
            "A word of advice, young mage: stay in the Captain's good graces.",
            "He remembers his friends, and he remembers the others even better."}),
        villager("FraustVillagerFluff6", VILLAGER_3, {
            "Did you hear how the Captain once drove off a band of [r]Kabuz[/r] warriors all by himself?",
            "They say he didn't even lose his helmet."}),
        villager("FraustVillagerFluff7", VILLAGER_1, {
            "We built our homes right among the [b]glaciers[/b] and the meltwater.",
            "Not many peoples could manage that. We Fraustians are proud of it."}),
        villager("FraustVillagerFluff8", VILLAGER_2, {
            "I hear that in the [r]Cascaides[/r] the [r]Kabuz[/r] live side by side with Fraustians.",
            "I wouldn't trust them, myself. Mark my words."}),
        villager("FraustVillagerFluff9", VILLAGER_3, {
            "They say the [m]shrines[/m] carry the voices of the ones who made the world.",
            "You'll know one when you see it: a ring of stones that hums when the wind blows."}),
        villager("FraustVillagerFluff10", VILLAGER_2, {
            "I hope the [m]Eidolons[/m] never come back this way.",
            "One day they were calm as a frozen lake, and the next they were wild with rage.",
            "Nobody knows why. It still gives me chills."}),
        villager("FraustVillagerFluff11", VILLAGER_1, {
            "How anyone lives in [r]Kabuzan[/r] or [y]Dekku[/y] I will never understand."}),
        villager("FraustVillagerFluff12", VILLAGER_3, {
            "Nobody should ever leave Fraust, not while the Captain keeps us safe."}),
        villager("FraustVillagerFluff13", VILLAGER_1, {
            "I once met an old cartographer who rambled for hours about [m]Eidolons[/m] and the lands beyond."}),
        villager("FraustVillagerFluff14", VILLAGER_2, {
            "Wait, you're %n, aren't you? Everyone's talking about your gift with [b]water[/b]!"}),
        villager("FraustVillagerFluff15", VILLAGER_3, {
            "Brrr! I do love the cold. Nothing beats a frosty morning."}),
        {"FraustHomeFluff1", NO_EVENT, MX_NONE, FROM_THE_PLACE, {
            enter(PLAYER, RB),
            say(PLAYER, "The village is quiet today. Nothing for me here; I should move on."),
        }},
        villager("CascadesVillagerFluff1", VILLAGER_3, {
            "[m]Cazmir Outpost[/m] was founded as a rest for weary travellers."}),
        villager("CascadesVillagerFluff2", VILLAGER_2, {
            "Travellers keep heading west into [m]the Fogs[/m].",
            "Not one of them has ever come back."}),
        villager("CascadesVillagerFluff3", VILLAGER_1, {
            "A map maker once whispered to me of a lost city somewhere out there."}),
        villager("CascadesVillagerFluff4", VILLAGER_2, {
            "I dream of visiting [y]Dekku[/y] one day.",
            "But the borders are closed, so dreaming is all I can do."}),
        villager("CascadesVillagerFluff5", VILLAGER_1, {
            "The [m]Eidolons[/m] used to be gentle creatures. Now they are savage."}),
        villager("CascadesVillagerFluff6", VILLAGER_3, {
            "Why did the makers of the world pile up the mountains? To keep the sky from falling, of course!"}),
        villager("CascadesVillagerFluff7", VILLAGER_1, {
            "Here in the [r]Cascaides[/r] we trade in peace, not like our quarrelsome neighbours."}),
        villager("CascadesVillagerFluff8", VILLAGER_2, {
            "Isn't [m]Cazmir Outpost[/m] beautiful? I never tire of the view."}),
        villager("CascadesVillagerFluff9", VILLAGER_3, {
            "Stay out of [m]the Fogs[/m]. They are deadly, even for a mage."}),
        villager("CascadesVillagerFluff10", VILLAGER_2, {
            "You mages are the only hope we have against the [m]Eidolons[/m]."}),
        villager("EverflectVillagerFluff1", VILLAGER_1, {
            "Those [r]Cascaides[/r] settlers wouldn't last a week out here. No grit at all."}),
        villager("EverflectVillagerFluff2", VILLAGER_2, {
            "This land gets harder to live in every single day."}),
        villager("EverflectVillagerFluff3", VILLAGER_3, {
            "[m]Camp Tallisk[/m] quietly became a trading post between Fraust and [y]Dekku[/y]. Don't tell anyone."}),
        villager("EverflectVillagerFluff4", VILLAGER_2, {
            "A Fraustian! We rarely see your kind, with the Captain keeping the borders shut."}),
        villager("EverflectVillagerFluff5", VILLAGER_1, {
            "Out in [y]Everflect[/y] we care little for the feud between [y]Dekku[/y] and Fraust."}),
        villager("EverflectVillagerFluff6", VILLAGER_3, {
            "[y]Everflect[/y] is named for its glaring light. Wear a hat!"}),
        villager("EverflectVillagerFluff7", VILLAGER_1, {
            "Some say one land caused another's elemental troubles. I doubt it."}),
        villager("EverflectVillagerFluff8", VILLAGER_2, {
            "I'm glad of help from outside.",
            "If we are to come through this, we all have to work together."}),
        villager("EverflectVillagerFluff9", VILLAGER_3, {
            "The havens of [y]Dekku[/y] have such musical names. I could say them all day."}),
        villager("EverflectVillagerFluff10", VILLAGER_2, {
            "Don't go east into [m]the Endwilde[/m]. It defeats even the strongest mages."}),
    }, VILLAGE_CHATTER_EVENT);
}

// Holds DialogFluff1 to DialogFluff29 at indexes 0 to 28, so an index is the number in the name
// less one, for as long as the entries stay in this order. The number itself is never read:
// swapping two entries would swap their indexes while each name kept its own lines.
std::vector<Script> innChatterScripts() {
    // The event passed at the end is what tells this table from the village one. Both start
    // counting at 0, so an index identifies a chatter script only together with its event: index 0
    // is DialogFluff1 under event 2 and FraustVillagerFluff1 under event 3.
    return ownedInOrder({
        beasley("DialogFluff1", {
            "Long ago, Fraust's mages melted [b]glaciers[/b] to sell the water.",
            "Trade flourished, for a while.",
            "But the ice never came back, and the generations after paid for it.",
            "Something to think about, eh?"}),
        beasley("DialogFluff2", {"Fraustians dress in the sacred [b]blue[/b]. Have you ever noticed?"}),
        beasley("DialogFluff3", {"The [y]Dekku[/y] dress in [y]yellow[/y], to blend in with their sunlit sands."}),
        beasley("DialogFluff4", {"And the [r]Kabuz[/r]? They wear [r]red[/r], every one of them."}),
        beasley("DialogFluff5", {
            "Here's a curiosity: cast [b]water[/b] on [y]light[/y]...",
            "...and you make a little [g]life[/g]. Wonderful, isn't it?"}),
        beasley("DialogFluff6", {"They say the world has a [m]grey heart[/m]. I have yet to find it."}),
        beasley("DialogFluff7", {
            "[r]Kabuzan[/r] may look tribal from the outside.",
            "But their mining is the most advanced I have ever seen."}),
        beasley("DialogFluff8", KABUZ_DEBTS),
        beasley("DialogFluff9", KABUZ_DEBTS),
        beasley("DialogFluff10", {
            "I visited [y]Dekku[/y] once.",
            "Not a drop of water anywhere. Dismal.",
            "I was glad to come home."}),
        beasley("DialogFluff11", {
            "Beyond the lands we know lie the far lands.",
            "[m]The Long Flame[/m] to the north, [m]the Fogs[/m] to the west...",
            "...and [m]the Endwilde[/m] to the east."}),
        beasley("DialogFluff12", {"[m]The Long Flame[/m]? No better than [y]Dekku[/y], if you ask me."}),
        beasley("DialogFluff13", {"[m]The Endwilde[/m] teems with life. Too much of it, perhaps."}),
        beasley("DialogFluff14", {
            "[m]The Fogs[/m] are dangerous.",
            "And hardly anyone knows what lies inside them."}),
        beasley("DialogFluff15", {"Not now, %n, I'm terribly busy. Another time."}),
        beasley("DialogFluff16", {
            "A [m]stability crystal[/m] can help anyone find their way.",
            "Keep one handy when you travel."}),
        beasley("DialogFluff17", {"Have you seen my newest map? I seem to have mislaid it."}),
        beasley("DialogFluff18", {
            "Did you know I grew up near your Master?",
            "We were quite the pair of troublemakers."}),
        beasley("DialogFluff19", {
            "For the first time, [m]Eidolons[/m] are being seen deep inside Fraust.",
            "In all my years I have never heard of such a thing.",
            "Something has changed."}),
        beasley("DialogFluff20", {"[m]Eidolons[/m] are ancient spirits. Not long ago we thought them extinct."}),
        beasley("DialogFluff21", {
            "The word [m]Eidolon[/m] comes from an old tongue.",
            "It means a phantom: an image of something greater."}),
        beasley("DialogFluff22", {"Something dark lies at the centre of the world. I can feel it."}),
        beasley("DialogFluff23", {
            "Have you noticed that everything in this world comes in threes?",
            "Three powers, three peoples, three of everything."}),
        beasley("DialogFluff24", {"When I walk, I hear music. Do you hear it too?"}),
        beasley("DialogFluff25", {"There are names written at the temples, but nobody knows whose."}),
        beasley("DialogFluff26", {"This haven serves waffles, you know. The best in the land."}),
        beasley("DialogFluff27", {"The border regions are volatile. Tread carefully there."}),
        beasley("DialogFluff28", {"There's a tale from my childhood... How did it go? I only remember the ending."}),
        beasley("DialogFluff29", {"The [m]ruins[/m] along the borders hold treasure, if you are brave enough."}),
    }, INN_CHATTER_EVENT);
}

}  // namespace play
