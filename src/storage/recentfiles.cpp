/*
 * Keeps the recent-files list in an INI file under one key: every change reads the stored list,
 * edits it and writes it all back, and a store that is no regular file reads as empty and is never
 * written.
 */
#include "storage/recentfiles.h"

#include "storage/configfile.h"

#include <QSettings>

namespace {
const QString Key = QStringLiteral("recentFiles");
}

RecentFiles::RecentFiles(const QString &storePath) : m_storePath(storePath) {}

QStringList RecentFiles::paths() const
{
    if (!ConfigFile::isRegular(m_storePath))
        return {}; // missing, or a FIFO or device that reading would wait on for ever
    const QSettings settings(m_storePath, QSettings::IniFormat);
    // At most eight, even when the file holds more.
    return settings.value(Key).toStringList().mid(0, Kept);
}

void RecentFiles::add(const QString &path)
{
    QStringList list = paths();
    list.removeAll(path);
    list.prepend(path);
    store(list.mid(0, Kept));
}

void RecentFiles::remove(const QString &path)
{
    QStringList list = paths();
    list.removeAll(path);
    store(list);
}

void RecentFiles::store(const QStringList &paths)
{
    if (!ConfigFile::mayWrite(m_storePath))
        return;
    QSettings settings(m_storePath, QSettings::IniFormat);
    settings.setValue(Key, paths);
}
