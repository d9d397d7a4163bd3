// A very long note line and the files that bring it: a data file and a settings file.
#pragma once

#include <QByteArray>
#include <QString>

namespace testsupport {

// One line of Length characters with hardly a place to wrap (a blank in the middle of every 5000
// characters, so the line neither starts nor ends with one): the costliest case for a layout.
inline QString LongNote(qsizetype length = 1000000)
{
    QString block;
    for (int i = 0; block.size() < 5000; ++i)
        block += QString::number(i * 7919);
    block.truncate(5000);
    block[2500] = u' ';
    return block.repeated(length / block.size() + 1).left(length);
}

// A data file of one bend whose notes are Note and then "last".
inline QByteArray DataFileWithNote(const QString &note)
{
    return "[LRA]=2\r\n100,0,90,50\r\n100,0,0,0\r\n[Other Notes]=2\r\n" + note.toLatin1() + "\r\nlast\r\n";
}

// A settings file whose one notes line is Note.
inline QByteArray SettingsWithNote(const QString &note)
{
    return "[Setup Data]\r\nOther Notes Rows=1\r\nOther Notes 1=" + note.toLatin1() + "\r\n";
}

} // namespace testsupport
