#pragma once

#include <QString>

class Db;

// Another program that uses the story file: a connection of its own to it that holds one kind
// of lock until released.
namespace OtherProgram {
// A reader (a read transaction kept open: its shared lock stops every commit), a writer's lock
// (stops every write) or an exclusive lock (stops every read as well).
enum class Lock { Read, Write, Exclusive };
// Opens the connection on the file and takes the lock; false when either fails.
bool hold(Db& connection, const QString& path, Lock lock);
// Ends whatever the connection holds and closes it; nothing when it is not open.
void release(Db& connection);
}  // namespace OtherProgram
