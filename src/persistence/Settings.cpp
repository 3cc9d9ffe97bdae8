// The settings file, and how the password digest and the session token are kept at rest.
//
// The scheme of "pass" and "token":
// - A per-installation key: 32 random bytes (OpenSSL RAND_bytes) written as 64 hex digits to
//   "settings.key" in the data directory, mode 0600. It is made the first time a non-empty
//   value is saved, and made anew when the file is missing or damaged (not exactly 64 hex
//   digits).
// - A stored value is "enc1:" followed by hex of nonce (12 random bytes, fresh at every save),
//   ciphertext and tag (16 bytes) of AES-256-GCM over the value, with the additional data
//   "orvalis settings pass enc1" (for the token "orvalis settings token enc1") so a value cannot
//   be moved to another field or format.
// - A value without the prefix is an older file's clear digest: it is taken over as it is and
//   the file is saved again at once, encrypted. An empty value stays empty.
// - A value that does not decode or authenticate (damaged file, missing or replaced key) reads
//   as empty text: the player logs in again. It is never an error beyond a log line.
// This keeps the digest and the token out of a settings file that is copied, synced or
// attached to a bug report on its own; it does not protect against someone who can read the
// whole data directory.
#include "persistence/Settings.h"

#include "persistence/ElementReader.h"
#include "persistence/FileIO.h"
#include "persistence/Json.h"
#include "persistence/JsonArray.h"
#include "persistence/JsonObject.h"
#include "persistence/Log.h"

#include <memory>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <vector>

namespace {

const char* const settingsFile = "settings.json";
const char* const keyFile = "settings.key";
const std::string prefix = "enc1:";
const std::string passData = "orvalis settings pass enc1";   // additional data of "pass"
const std::string tokenData = "orvalis settings token enc1"; // of "token"
constexpr int keyBytes = 32;
constexpr int nonceBytes = 12;
constexpr int tagBytes = 16;

using Bytes = std::vector<unsigned char>;

// --- Hex ---

std::string toHex(const Bytes& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (unsigned char byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// False when the text is not an even number of hex digits.
bool fromHex(const std::string& text, Bytes& out) {
    if (text.size() % 2 != 0) {
        return false;
    }
    out.clear();
    for (size_t i = 0; i < text.size(); i += 2) {
        int high = hexValue(text[i]);
        int low = hexValue(text[i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        out.push_back(static_cast<unsigned char>(high * 16 + low));
    }
    return true;
}

// --- The installation key ---

// The stored key; false when the file is missing or damaged.
bool readKey(Bytes& key) {
    return fromHex(FileIO::readFromFile(keyFile), key) && key.size() == keyBytes;
}

bool createKey(Bytes& key) {
    key.assign(keyBytes, 0);
    if (RAND_bytes(key.data(), keyBytes) != 1) {
        return false;
    }
    if (!FileIO::writeToFile(keyFile, toHex(key))) {
        return false;
    }
    // The temporary file the write renamed is already 0600; this states it for any umask.
    std::string path = FileIO::getWritablePath() + "/" + keyFile;
    if (chmod(path.c_str(), S_IRUSR | S_IWUSR) != 0) {
        Log::write("settings: cannot restrict the key file");
    }
    return true;
}

// --- AES-256-GCM ---

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// "enc1:" and the hex of nonce, ciphertext and tag; empty text when encryption fails.
std::string seal(const Bytes& key, const std::string& clear, const std::string& associatedData) {
    Bytes nonce(nonceBytes);
    if (RAND_bytes(nonce.data(), nonceBytes) != 1) {
        return {};
    }
    CipherContext context(EVP_CIPHER_CTX_new());
    Bytes out(clear.size() + tagBytes);
    int length = 0;
    int finalLength = 0;
    bool ok = context &&
              EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(),
                                 nonce.data()) == 1 &&
              EVP_EncryptUpdate(context.get(), nullptr, &length,
                                reinterpret_cast<const unsigned char*>(associatedData.data()),
                                static_cast<int>(associatedData.size())) == 1 &&
              EVP_EncryptUpdate(context.get(), out.data(), &length,
                                reinterpret_cast<const unsigned char*>(clear.data()),
                                static_cast<int>(clear.size())) == 1 &&
              EVP_EncryptFinal_ex(context.get(), out.data() + length, &finalLength) == 1 &&
              EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, tagBytes,
                                  out.data() + clear.size()) == 1;
    if (!ok) {
        return {};
    }
    Bytes sealed = nonce;
    sealed.insert(sealed.end(), out.begin(), out.end());
    return prefix + toHex(sealed);
}

// The clear text of a sealed value; false when it does not decode or authenticate.
bool unseal(const Bytes& key, const std::string& value, const std::string& associatedData,
            std::string& clear) {
    Bytes sealed;
    if (!fromHex(value.substr(prefix.size()), sealed) ||
        sealed.size() < static_cast<size_t>(nonceBytes + tagBytes)) {
        return false;
    }
    const unsigned char* nonce = sealed.data();
    const unsigned char* cipherText = sealed.data() + nonceBytes;
    int cipherLength = static_cast<int>(sealed.size()) - nonceBytes - tagBytes;
    Bytes tag(sealed.end() - tagBytes, sealed.end());
    Bytes out(static_cast<size_t>(cipherLength) + 1);
    CipherContext context(EVP_CIPHER_CTX_new());
    int length = 0;
    int finalLength = 0;
    bool ok =
        context &&
        EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) == 1 &&
        EVP_DecryptUpdate(context.get(), nullptr, &length,
                          reinterpret_cast<const unsigned char*>(associatedData.data()),
                          static_cast<int>(associatedData.size())) == 1 &&
        EVP_DecryptUpdate(context.get(), out.data(), &length, cipherText, cipherLength) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, tagBytes, tag.data()) == 1 &&
        EVP_DecryptFinal_ex(context.get(), out.data() + length, &finalLength) == 1;
    if (!ok) {
        return false;
    }
    clear.assign(reinterpret_cast<const char*>(out.data()),
                 static_cast<size_t>(length + finalLength));
    return true;
}

bool isSealed(const std::string& stored) {
    return stored.compare(0, prefix.size(), prefix) == 0;
}

// The clear value to keep in memory for a stored "pass" or "token" value.
std::string readSecret(const std::string& stored, const std::string& associatedData) {
    if (!isSealed(stored)) {
        return stored; // clear text of an older file, or empty
    }
    Bytes key;
    std::string clear;
    if (readKey(key) && unseal(key, stored, associatedData, clear)) {
        return clear;
    }
    Log::write("settings: the saved credentials could not be read; log in again");
    return {};
}

// The value to store for a secret; empty text when it cannot be protected.
std::string writeSecret(const std::string& clear, const std::string& associatedData) {
    if (clear.empty()) {
        return {};
    }
    Bytes key;
    if (!readKey(key) && !createKey(key)) {
        Log::write("settings: no key to protect the credentials; they are not saved");
        return {};
    }
    std::string sealed = seal(key, clear, associatedData);
    if (sealed.empty()) {
        Log::write("settings: the credentials could not be encrypted; they are not saved");
    }
    return sealed;
}

} // namespace

Settings& Settings::getInstance() {
    static Settings* instance = [] {
        auto* settings = new Settings(); // never destroyed: other singletons read it to the end
        settings->load();
        return settings;
    }();
    return *instance;
}

void Settings::load() {
    if (loaded) {
        return;
    }
    loaded = true;
    if (!FileIO::fileExist(settingsFile)) {
        return;
    }
    const Json json(FileIO::readFromFile(settingsFile));
    const ElementReader values{json, "settings", 0};
    musicVolume = values.decimal("music");
    sfxVolume = values.decimal("sfx");
    tutorialDone = values.boolean("tutorialDone");
    language = values.integer("language");
    languagesShown = values.boolean("languagesShown");
    registered = values.boolean("registered");

    const ElementReader account{json, "player", 0};
    player.userid = account.text("userid");
    player.email = account.text("email");
    player.user = account.text("user");
    std::string storedPass = account.text("pass");
    player.pass = readSecret(storedPass, passData);
    player.score = account.integer("score");
    player.region = account.integer("region");
    std::string storedToken = account.text("token");
    player.token = readSecret(storedToken, tokenData);

    auto isClear = [](const std::string& stored) { return !stored.empty() && !isSealed(stored); };
    if (isClear(storedPass) || isClear(storedToken)) {
        // A clear value from an older file: do not leave it on disk.
        if (save()) {
            Log::write("settings: credentials re-saved encrypted");
        }
    }
    updateFriends();
}

bool Settings::save() const {
    JsonObject values;
    values.addNameValue("music", musicVolume);
    values.addNameValue("sfx", sfxVolume);
    values.addNameValue("tutorialDone", static_cast<int>(tutorialDone));
    values.addNameValue("language", language);
    values.addNameValue("languagesShown", static_cast<int>(languagesShown));
    values.addNameValue("registered", static_cast<int>(registered));
    JsonArray settingsMember("settings");
    settingsMember.add(values);

    JsonObject account;
    account.addNameValue("userid", player.userid);
    account.addNameValue("email", player.email);
    account.addNameValue("user", player.user);
    account.addNameValue("pass", writeSecret(player.pass, passData));
    account.addNameValue("score", static_cast<long>(player.score));
    account.addNameValue("region", player.region);
    account.addNameValue("token", writeSecret(player.token, tokenData));
    JsonArray playerMember("player");
    playerMember.add(account);

    std::string text = "{" + settingsMember.getString() + "," + playerMember.getString() + "}";
    return FileIO::writeToFile(settingsFile, text);
}

void Settings::updateFriends() {
    friends.update(player);
}

bool Settings::isFriend(const Player& other) const {
    return friends.holds(other.userid, true);
}

bool Settings::isFriendRequested(const Player& other) const {
    return friends.holds(other.userid, false);
}
