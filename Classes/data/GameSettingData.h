#ifndef CLASSES_DATA_GAMESETTINGDATA_H
#define CLASSES_DATA_GAMESETTINGDATA_H

#include <string>

#include "Classes/data/DataSubject.h"

// The player's sound switches and the automatic-battle switch, kept on the device for every
// account alike. Every piece of music and every effect the game plays goes through here, so
// that a switched-off sound stays silent wherever it is asked for.
class GameSettingData : public DataSubject {
public:
    // Announced when the music switch is set (also to the value it had) ...
    static const int CHANGE_MUSIC = 0;
    // ... and when the effect switch is set.
    static const int CHANGE_EFFECTS = 1;

    static const int kSoundEffectCount = 52;
    // The effects screens play by position; entry 0 is the button click.
    static const char* const AllSoundEffect[kSoundEffectCount];

    // Where the sounds go: the audio facade, unless a test hands over another output.
    class SoundOutput {
    public:
        virtual ~SoundOutput() = default;
        virtual void playBackgroundMusic(const char* file, bool loop) = 0;
        virtual void stopBackgroundMusic() = 0;
        virtual unsigned int playEffect(const char* file, bool loop) = 0;
        virtual void stopEffect(unsigned int id) = 0;
        virtual void stopAllEffects() = 0;
        virtual void preloadEffect(const char* file) = 0;
        virtual void unloadEffect(const char* file) = 0;
    };

    GameSettingData();

    DATA_SUBJECT_TYPE getDataSubjectType() const override { return SUBJECT_GAME_SETTING_DATA; }

    // Takes both switches from the settings store (on when never stored).
    void init();

    void setBackMusicMode(bool on);
    void setOtherMusicMode(bool on);
    bool getBackMusicMode() const { return m_bBackMusicMode; }
    bool getOtherMusicMode() const { return m_bOtherMusicMode; }

    // Remembered even while music is off, so that switching music on resumes this track. A
    // file the content lacks is logged once, with the caller's place, whatever the switches.
    void playMusic(const char* file, bool loop, const char* caller = __builtin_FILE(),
                   int line = __builtin_LINE());
    void stopMusic();
    // The id of the effect started; 0 while effects are off.
    int playEffect(const char* file, bool loop, const char* caller = __builtin_FILE(),
                   int line = __builtin_LINE());
    // -1 stops every effect.
    void stopEffect(int id);
    void preLoadEffect(const char* file, const char* caller = __builtin_FILE(),
                       int line = __builtin_LINE());
    void unLoadEffect(const char* file);

    // Kept in the settings store only; the next flush of the store writes it.
    void setAutoFight(bool on);
    bool getAutoFight() const;

    const std::string& getMusicFile() const { return m_strMusicFile; }
    bool getMusicLoop() const { return m_bMusicLoop; }
    const std::string& getLastEffect() const { return m_strLastEffect; }

    // Not owned; null goes back to the audio facade.
    void setSoundOutput(SoundOutput* output) { m_pOutput = output; }

private:
    SoundOutput& output();

    bool m_bBackMusicMode;
    bool m_bOtherMusicMode;
    std::string m_strMusicFile;
    bool m_bMusicLoop;
    std::string m_strLastEffect;
    SoundOutput* m_pOutput;
};

#endif
