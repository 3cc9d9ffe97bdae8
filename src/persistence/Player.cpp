// The password digest of a Player.
#include "persistence/Player.h"

#include "persistence/Log.h"

#include <openssl/evp.h>

void Player::setPassword(const std::string& password) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(password.data(), password.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
        // Only a broken OpenSSL gets here; an empty digest is refused by the service.
        Log::write("password digest failed");
        pass.clear();
        return;
    }
    static const char hex[] = "0123456789abcdef";
    pass.clear();
    for (unsigned int i = 0; i < length; ++i) {
        pass += hex[digest[i] >> 4];
        pass += hex[digest[i] & 15];
    }
}
