/*
 * Plays one sound at a time through a single QMediaPlayer, made at the first playable request and
 * then reused. Play checks the file and the output and loads the source; the player's later status
 * and error signals meet in finish, which consults finished_ before it emits Finished.
 */
#include "platform/media/SoundPlayer.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace media {

bool SoundPlayer::HasOutput()
{
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    return !QMediaDevices::defaultAudioOutput().isNull();
}

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent) {}

bool SoundPlayer::Play(const QString& file)
{
    file_ = file;
    error_.clear();
    if (file.isEmpty() || !QFileInfo(file).isFile() || !HasOutput())
        return false;
    if (!player_) {
        player_ = new QMediaPlayer(this);
        // The output is a child of the player and keeps the device that was the default at this
        // moment.
        player_->setAudioOutput(new QAudioOutput(QMediaDevices::defaultAudioOutput(), player_));
        connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus s) {
            if (s == QMediaPlayer::EndOfMedia)
                finish();
            else if (s == QMediaPlayer::InvalidMedia)
                finish(QStringLiteral("not a sound the system can play"));
        });
        connect(player_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString& text) {
            // Play judges setSource by whether error_ is empty, so a failure without a text needs
            // one here.
            if (opening_)
                error_ = text.isEmpty() ? QStringLiteral("the file could not be opened") : text;
            else
                finish(text);
        });
    }
    player_->stop();
    // A file the backend cannot open is refused at once, inside setSource.
    opening_ = true;
    player_->setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
    opening_ = false;
    if (!error_.isEmpty())
        return false;
    finished_ = false;
    player_->play();
    return true;
}

void SoundPlayer::finish(const QString& error)
{
    if (finished_)
        return;
    // Set before the signal: a slot may call Play again, and its finished_ = false must not be
    // overwritten afterwards.
    finished_ = true;
    if (!error.isEmpty())
        error_ = error;
    emit Finished();
}

void SoundPlayer::Stop()
{
    if (player_)
        player_->stop();
}

bool SoundPlayer::Playing() const { return player_ && player_->playbackState() == QMediaPlayer::PlayingState; }

} // namespace media
