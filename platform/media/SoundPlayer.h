#pragma once
// Plays sound files (a reminder's alarm) on the system's default sound output.
//
// Qt Multimedia is touched only when the first sound is due, and the player is made only
// when the system has a sound output: on a machine without one, the media backends end
// the program as soon as a player is given an output. The FFmpeg backend is preferred
// (QT_MEDIA_BACKEND, unless the environment already chooses one); it must be chosen
// before anything in the process uses Qt Multimedia.

#include <QObject>
#include <QString>

class QMediaPlayer;

namespace media {

class SoundPlayer : public QObject {
    Q_OBJECT
public:
    explicit SoundPlayer(QObject* parent = nullptr);

    // Starts playing `file` from its beginning (a sound still playing is stopped first).
    // False, and nothing plays, when the file does not exist, the system has no sound
    // output or the backend cannot open the file (LastError then says why).
    bool Play(const QString& file);
    void Stop();
    bool Playing() const;
    // The last file given to Play, and the backend's message when it could not play it.
    QString FileName() const { return file_; }
    QString LastError() const { return error_; }

    // True when the system offers a sound output (asks Qt Multimedia on the first call).
    static bool HasOutput();

signals:
    // The sound has played to its end, or the backend gave up on it (LastError says why).
    void Finished();

private:
    // Ends the current sound once, whichever of the backend's reports comes first.
    void finish(const QString& error = {});
    QMediaPlayer* player_ = nullptr;
    QString file_, error_;
    bool finished_ = true;
    bool opening_ = false;
};

} // namespace media
