// A self-signed certificate for the IP address 127.0.0.1 with its key, for TLS servers on
// loopback in the tests. It is valid from a minute ago for an hour.
#pragma once

#include <cstdio>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <string>

struct TestCertificate {
    EVP_PKEY* key = EVP_EC_gen("P-256"); // owned
    X509* cert = X509_new();             // owned

    TestCertificate() {
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert, name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
        X509_EXTENSION* names =
            X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1");
        X509_add_ext(cert, names, -1);
        X509_EXTENSION_free(names);
        X509_sign(cert, key, EVP_sha256());
    }
    ~TestCertificate() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;

    // Writes the certificate as a PEM file.
    void writeCertificate(const std::string& path) const {
        FILE* out = std::fopen(path.c_str(), "w");
        PEM_write_X509(out, cert);
        std::fclose(out);
    }
    // Writes the private key, unencrypted, as a PEM file.
    void writeKey(const std::string& path) const {
        FILE* out = std::fopen(path.c_str(), "w");
        PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
        std::fclose(out);
    }
};
