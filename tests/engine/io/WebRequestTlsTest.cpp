// Requests over https to real TLS servers on loopback, with certificates made for the test:
// a trusted authority's certificate for the address asked is accepted; one for another
// host name, a self-signed one, and one the system does not trust are refused.
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "engine/io/WebRequest.h"
#include "tests/support/TempDir.h"

namespace {

using engine::WebClient;
using engine::WebRequest;
using Result = WebRequest::Result;

// OpenSSL objects come as raw pointers with their own free functions. With these deleters a
// unique_ptr releases them on each way out, including the early return of a failed ASSERT.
struct FreeKey {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct FreeCertificate {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
using Key = std::unique_ptr<EVP_PKEY, FreeKey>;
using Certificate = std::unique_ptr<X509, FreeCertificate>;

// An elliptic-curve key is quick to generate, so each test can afford fresh ones.
Key NewKey() {
    return Key(EVP_EC_gen("P-256"));
}

// Builds one extension from its textual form. The context tells OpenSSL which certificates are
// subject and issuer, and has no configuration database behind it. The function returns void
// because the ASSERT macros demand it; a failure ends only this function, not the test.
void AddExtension(X509* certificate, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    ASSERT_NE(extension, nullptr) << value;
    // Position -1 appends. The certificate takes a copy, so the extension is still ours to free.
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

// A certificate for `key`, valid for a day: an authority's when `subjectAltName` is empty,
// else a server's for that name ("IP:127.0.0.1", "DNS:elsewhere.invalid"). Without an
// issuer it signs itself.
Certificate Issue(EVP_PKEY* key, const char* commonName, const char* subjectAltName,
                  X509* issuer = nullptr, EVP_PKEY* issuerKey = nullptr) {
    // Static, so that no two certificates share a serial number: an issuer and serial together are
    // meant to identify one certificate.
    static long serial = 1;
    Certificate certificate(X509_new());
    X509* c = certificate.get();
    // The field counts from zero, so 2 means X.509 version 3, the one that allows extensions.
    X509_set_version(c, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c), serial++);
    // Starts an hour in the past, so that the certificate is already valid when it is used.
    X509_gmtime_adj(X509_getm_notBefore(c), -3600);
    X509_gmtime_adj(X509_getm_notAfter(c), 24 * 3600);
    X509_set_pubkey(c, key);
    X509_NAME* name = X509_get_subject_name(c);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    // Has to follow the subject's CN entry: a self-signed certificate copies its own subject as
    // the issuer, and would otherwise copy an empty name.
    X509_set_issuer_name(c, issuer ? X509_get_subject_name(issuer) : name);
    X509* signer = issuer ? issuer : c;
    if (*subjectAltName == '\0') {
        // Without CA:TRUE and the right to sign certificates, a verifier would reject the chain of
        // everything this authority issues.
        AddExtension(c, signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(c, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        AddExtension(c, signer, NID_basic_constraints, "CA:FALSE");
        AddExtension(c, signer, NID_subject_alt_name, subjectAltName);
    }
    // Signing comes last because the signature covers all the fields and extensions above; a later
    // change would invalidate it.
    X509_sign(c, issuerKey ? issuerKey : key, EVP_sha256());
    return certificate;
}

// An https server on a free loopback port answering "/max_level" with "250".
class TlsServer {
public:
    TlsServer(X509* certificate, EVP_PKEY* key) : server_(certificate, key) {
        server_.Get("/max_level", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("250", "text/plain");
        });
        // Down to plain http on the same host: anyone on the way could answer.
        server_.Get("/to-http", [](const httplib::Request& req, httplib::Response& res) {
            // The plain server belongs to the test, so its port travels in the query of the
            // request.
            res.set_redirect("http://127.0.0.1:" + req.get_param_value("port") + "/max_level");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~TlsServer() {
        server_.stop();
        thread_.join();
    }
    std::string Url(std::string_view path = "/max_level") const {
        return "https://127.0.0.1:" + std::to_string(port_) + std::string(path);
    }

private:
    httplib::SSLServer server_;
    int port_ = 0;
    std::thread thread_;
};

// Polls for at most 20000 rounds of 1 ms and hands back the request as it then stands; judging the
// result is left to the caller.
std::shared_ptr<WebRequest> Fetch(WebClient& client, const std::string& url) {
    auto request = client.Get(url, {});
    for (int i = 0; i < 20000 && !request->IsDone(); ++i) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return request;
}

// The certificate as a PEM file, for the client to trust.
bool WritePem(X509* certificate, const std::filesystem::path& file) {
    FILE* out = std::fopen(file.c_str(), "w");
    if (!out) return false;
    const bool written = PEM_write_X509(out, certificate) == 1;
    // fclose is called first so that the file is closed even after a failed write. Its own result
    // counts too, since buffered data may reach the disk only then.
    return std::fclose(out) == 0 && written;
}

TEST(WebRequestTls, TheCertificateChainAndTheHostNameAreVerified) {
    const Key authorityKey = NewKey(), serverKey = NewKey();
    const Certificate authority = Issue(authorityKey.get(), "Test authority", "");
    testing_support::TempDir dir;
    const auto trusted = dir.path() / "authority.pem";
    ASSERT_TRUE(WritePem(authority.get(), trusted));
    const Certificate forLoopback =
        Issue(serverKey.get(), "127.0.0.1", "IP:127.0.0.1", authority.get(), authorityKey.get());
    const Certificate forElsewhere =
        Issue(serverKey.get(), "elsewhere.invalid", "DNS:elsewhere.invalid", authority.get(),
              authorityKey.get());
    // The name is right and only the signer is wrong, so a refusal must come from the chain and
    // not from the host name. The certificate for elsewhere is the reverse: a good chain with the
    // wrong name.
    const Certificate selfSigned = Issue(serverKey.get(), "127.0.0.1", "IP:127.0.0.1");

    // The first and last rows use the same certificate and differ only in what the client trusts,
    // which shows that the trust file decides.
    const struct {
        const char* name;
        X509* certificate;
        bool trustTheTestAuthority;
        Result result;
    } cases[] = {
        {"the authority's certificate for this address", forLoopback.get(), true, Result::Success},
        {"a certificate for another host name", forElsewhere.get(), true, Result::ConnectionError},
        {"a self-signed certificate", selfSigned.get(), true, Result::ConnectionError},
        {"an authority the system does not know", forLoopback.get(), false,
         Result::ConnectionError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server and client for each case, so no connection accepted earlier can be reused
        // to skip the verification.
        TlsServer server(c.certificate, serverKey.get());
        WebClient client(c.trustTheTestAuthority ? trusted : std::filesystem::path());
        const auto request = Fetch(client, server.Url());
        EXPECT_EQ(request->result(), c.result) << request->error();
        // A refused certificate must also leave no body behind.
        EXPECT_EQ(request->text(), c.result == Result::Success ? "250" : "");
    }
}

TEST(WebRequestTls, ARedirectFromHttpsDownToHttpIsRefused) {
    const Key key = NewKey();
    // Self-signed, yet accepted in this test because the certificate itself is written to the file
    // of trusted ones; no separate authority is needed.
    const Certificate selfSigned = Issue(key.get(), "127.0.0.1", "IP:127.0.0.1");
    testing_support::TempDir dir;
    const auto trusted = dir.path() / "self.pem";
    ASSERT_TRUE(WritePem(selfSigned.get(), trusted));
    TlsServer secure(selfSigned.get(), key.get());
    httplib::Server plain;
    plain.Get("/max_level", [](const httplib::Request&, httplib::Response& res) {
        // Differs from the "250" of the https server, so a body that came over plain http would
        // give itself away.
        res.set_content("999", "text/plain");
    });
    const int plainPort = plain.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { plain.listen_after_bind(); });
    while (!plain.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    WebClient client(trusted);
    // Shows first that the certificate is accepted; the failure that follows can then only be due
    // to the redirect.
    ASSERT_EQ(Fetch(client, secure.Url())->result(), Result::Success);  // the chain is good
    const auto down = Fetch(client, secure.Url("/to-http?port=" + std::to_string(plainPort)));
    EXPECT_EQ(down->result(), Result::ConnectionError);
    EXPECT_EQ(down->responseCode(), 302);
    EXPECT_NE(down->text(), "999");
    // Stopping lets the listening call return, without which the join would not end.
    plain.stop();
    serving.join();
}

}  // namespace
