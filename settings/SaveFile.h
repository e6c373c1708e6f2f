#pragma once

#include <QByteArray>
#include <QString>

// A file's new text put in place whole: written to a new file beside it,
// flushed to the disk and renamed over it, so that a crash, a kill or a full
// disk leaves either the old file or the new one, never a part. The new file
// has a name that only these saves give (".<name>.unfinished-save-" and six
// letters or digits), so that what a kill left behind is told apart from the
// user's own files, such as a "tikotron.ini.backup".

// False when the system refuses; the file is then as it was. An existing file
// keeps its permission bits; a new one gets those of any new file of the user.
bool SaveWholeFile(const QString &path, const QByteArray &bytes);

// Removes the new files that interrupted saves of `path` left beside it, and
// nothing else. Only while no save of that file can be under way.
void RemoveUnfinishedSaves(const QString &path);
