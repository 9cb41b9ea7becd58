#pragma once

#include <string>

#include "app/json_writer.hpp"
#include "app/session.hpp"

namespace kingdom {

// The session's state as JSON, keys named as the game names its fields.
std::string dump_state(session& s);

// The sections, one per subsystem.
void dump_world(json_writer& j, const runtime& rt);
void dump_battle(json_writer& j, const runtime& rt);
void dump_frontend(json_writer& j, const runtime& rt);
void dump_services(json_writer& j, session& s);

// Helpers shared by the sections.
void dump_slots(json_writer& j, const int* ids, const int* amounts);

}  // namespace kingdom
