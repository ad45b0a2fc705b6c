// The command interpreter: reads the working copy with the CommandReader and runs each command
// on the turtle, the moves and turns with short numbers many at a time (move_batch.h). The
// first byte of the file is never dispatched; a command cut short by the end runs with what it
// read. A run keeps nothing for the next one but the turtle.
#pragma once

#include "runner/language/command_reader.h"

namespace zelva {

class ByteSource;
class DrawingSurface;
class Turtle;

// Interprets the bytes `source` hands out, to its end. Lets the source's errors through; the
// turtle keeps the commands that ran before one.
void interpret(ByteSource& source, Turtle& turtle, DrawingSurface& surface);

// The same, with `listener` hearing every command read (see command_reader.h), and told, as
// void moveRuns(std::uint64_t at), of each move of a batch just before it runs, with the index
// of its trigger: a command read alone it knows from commandRead(), which comes before it runs.
template <class Listener>
void interpretHeard(ByteSource& source, Turtle& turtle, DrawingSurface& surface,
                    Listener& listener) {
    CommandReader<Listener> reader(source, listener);
    reader.readFirstByte();
    MoveBatch batch;
    ReadCommand command;
    const auto prefetch = [&turtle](std::int32_t heading) { turtle.prefetchDirection(heading); };
    while (reader.findTrigger()) {
        if (reader.readMoveBatch(batch, turtle.state().heading, prefetch)) {
            if constexpr (Listener::kHears) {
                for (std::size_t i = 0; i < batch.count; ++i) {
                    turtle.turnLeft(static_cast<std::int32_t>(batch.moves[i].turn));
                    listener.moveRuns(batch.at + batch.offsets[i]);
                    turtle.move(batch.moves[i].distance, surface);
                }
                turtle.turnLeft(static_cast<std::int32_t>(batch.turnAfter));
            } else {
                runMoveBatch(batch, turtle, surface);
            }
            continue;
        }
        reader.readCommand(command);
        runCommand(command, turtle, surface);
    }
}

}  // namespace zelva
