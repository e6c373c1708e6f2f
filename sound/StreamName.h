#pragma once

// Gives every stream the players of this process open on the sound server the
// name mixers show the user. The player's sink would call it "Playback
// Stream", and the server keeps the name a stream brings. For the outputs
// made after it (an output makes its sink at once); false where the player
// does not play through GStreamer.
bool NameSoundStreams(const char *name);
