// The browser's sounds. They are most of what the game's files weigh, and
// the first frame needs none of them, so they are not in brickfall.data:
// the game starts with each one silent and the page fetches them after the
// first frame, as Ogg Vorbis (web/sound_files.mjs writes them and the list
// this file reads), decoded by Web Audio at the WAV's own rate and then
// converted to the mixer's as the desktop converts a WAV. A browser that
// cannot decode Vorbis, or decodes it to fewer frames than the WAV's, gets
// the WAV itself.
#include <cstdlib>
#include <deque>
#include <emscripten.h>
#include <string>
#include <vector>

#include "devices/web/web_device.h"
#include "lib/fnv1a.h"
#include "lib/wav_reader.h"
#include "platform/file_bytes.h"
#include "platform/replay/recording.h"
#include "platform/sound_loading.h"

namespace {

// One line of the list: a WAV of resources/ as the desktop has it.
struct ListedSound {
    std::string path; // resources/NAME.wav
    std::uint64_t digest = 0;
    int rate = 0;
    int channels = 0;
    int frames = 0;
    Sound* sound = nullptr; // once the game asked for it
    bool fetched = false;
};

const char* const soundList = "/web/sounds.txt";

std::vector<ListedSound> listed;
std::deque<Sound> laterSounds; // held for the whole run, as loaded sounds are
std::vector<std::uint8_t> arriving;
bool firstFrameShown = false;

// clang-format off
// Fetches sounds/NAME.ogg and decodes it at the WAV's own rate, so the
// samples are the WAV's frames, the first `frames` of those decoded, and no
// resampling but the game's own touches them; else sounds/NAME.wav. Either is handed to webSoundDecoded or
// webSoundFileFetched through webSoundRoom. Module.soundsArrived says how
// each came, for the page's tests.
EM_JS(void, fetchWebSound, (int index, const char* nameText, int rate, int channels, int frames), {
    var name = UTF8ToString(nameText);
    var bytesOf = function(url) {
        return fetch(url).then(function(response) {
            if (!response.ok) throw new Error(url + ': ' + response.status);
            return response.arrayBuffer();
        });
    };
    var hand = function(bytes, take, how) {
        HEAPU8.set(bytes, _webSoundRoom(bytes.length));
        if (!take(index)) throw new Error('the game refused it');
        (Module.soundsArrived = Module.soundsArrived || {})[name] = how;
    };
    bytesOf('sounds/' + name + '.ogg').then(function(bytes) {
        return new OfflineAudioContext(channels, Math.max(frames, 1), rate).decodeAudioData(bytes);
    }).then(function(audio) {
        // Each sound is followed by silence in its Vorbis stream
        // (web/sound_files.mjs), of which a decoder may drop some.
        if (audio.length < frames || audio.numberOfChannels !== channels || audio.sampleRate !== rate)
            throw new Error('decoded to fewer frames than the WAV has');
        var samples = new Int16Array(frames * channels);
        for (var side = 0; side < channels; ++side) {
            var data = audio.getChannelData(side);
            for (var i = 0; i < frames; ++i)
                samples[i * channels + side] = Math.max(-32768, Math.min(32767, Math.round(data[i] * 32768)));
        }
        hand(new Uint8Array(samples.buffer), _webSoundDecoded, 'vorbis');
    }).catch(function(why) {
        console.info('The sound ' + name + ' comes as a WAV: ' + why);
        return bytesOf('sounds/' + name + '.wav').then(function(bytes) {
            hand(new Uint8Array(bytes), _webSoundFileFetched, 'wav');
        });
    }).catch(function(why) {
        console.warn('The sound ' + name + ' could not be loaded, and stays silent: ' + why);
    });
});
// clang-format on

// One line: "PATH DIGEST RATE CHANNELS FRAMES"; false for anything else.
bool readListLine(const std::string& line, ListedSound& sound) {
    std::size_t space = line.find(' ');
    if (space == 0 || space == std::string::npos)
        return false;
    sound.path = line.substr(0, space);
    const char* at = line.c_str() + space;
    char* end = nullptr;
    sound.digest = std::strtoull(at, &end, 16);
    long numbers[3] = {};
    for (long& number : numbers) {
        if (end == at)
            return false;
        at = end;
        number = std::strtol(at, &end, 10);
    }
    sound.rate = static_cast<int>(numbers[0]);
    sound.channels = static_cast<int>(numbers[1]);
    sound.frames = static_cast<int>(numbers[2]);
    return end != at && *end == '\0' && sound.rate > 0 && sound.frames >= 0 &&
           (sound.channels == 1 || sound.channels == 2);
}

void readSoundList() {
    std::vector<std::uint8_t> bytes;
    std::string reason;
    if (!readFileUnrecorded(soundList, bytes, reason))
        return; // every sound then loads from its file, as on the desktop
    std::string text(bytes.begin(), bytes.end());
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        ListedSound sound;
        if (readListLine(text.substr(start, end - start), sound))
            listed.push_back(sound);
        start = end == std::string::npos ? text.size() : end + 1;
    }
}

void fetchListed(int index) {
    ListedSound& sound = listed[static_cast<std::size_t>(index)];
    sound.fetched = true;
    std::string name = sound.path.substr(sound.path.rfind('/') + 1);
    name.resize(name.size() - 4); // less ".wav"
    fetchWebSound(index, name.c_str(), sound.rate, sound.channels, sound.frames);
}

Sound* laterSoundFor(const std::string& path) {
    for (std::size_t i = 0; i < listed.size(); ++i) {
        ListedSound& entry = listed[i];
        if (entry.path != path)
            continue;
        noteFileDigest(path, entry.digest);
        // A game played again asks again: the sound it had is the same.
        if (!entry.sound)
            entry.sound = &laterSounds.emplace_back();
        if (firstFrameShown && !entry.fetched)
            fetchListed(static_cast<int>(i));
        return entry.sound;
    }
    return nullptr;
}

ListedSound* awaited(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= listed.size())
        return nullptr;
    ListedSound& entry = listed[static_cast<std::size_t>(index)];
    return entry.sound ? &entry : nullptr;
}

} // namespace

void startWebSounds() {
    readSoundList();
    loadSoundsLaterWith(laterSoundFor);
}

void fetchSoundsAfterFirstFrame() {
    if (firstFrameShown)
        return;
    firstFrameShown = true;
    for (std::size_t i = 0; i < listed.size(); ++i)
        if (listed[i].sound)
            fetchListed(static_cast<int>(i));
}

extern "C" {

// Room for the bytes of a sound on its way in.
EMSCRIPTEN_KEEPALIVE std::uint8_t* webSoundRoom(int size) {
    arriving.assign(static_cast<std::size_t>(size), 0);
    return arriving.data();
}

// The room holds sound `index` decoded: 16-bit samples, its channels
// interleaved, at the WAV's rate. 0 if they are not the WAV's frames.
EMSCRIPTEN_KEEPALIVE int webSoundDecoded(int index) {
    ListedSound* entry = awaited(index);
    if (!entry || arriving.size() != static_cast<std::size_t>(entry->frames) * entry->channels * 2)
        return 0;
    WavSamples samples{.rate = entry->rate,
                       .channels = entry->channels,
                       .bits = 16,
                       .first = arriving.data(),
                       .frames = static_cast<std::size_t>(entry->frames)};
    keepSoundSamples(*entry->sound, toStereoAtRate(samples, mixRate()));
    return 1;
}

// The room holds sound `index`'s WAV file. 0 if it is not the file the
// game noted, or no WAV it can play.
EMSCRIPTEN_KEEPALIVE int webSoundFileFetched(int index) {
    ListedSound* entry = awaited(index);
    if (!entry)
        return 0;
    Fnv1a digest;
    digest.add(arriving.data(), arriving.size());
    std::vector<float> stereo;
    std::string reason;
    if (digest.hash != entry->digest || !convertWav(arriving, mixRate(), stereo, reason))
        return 0;
    keepSoundSamples(*entry->sound, std::move(stereo));
    return 1;
}

} // extern "C"
