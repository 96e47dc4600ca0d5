// The CalDAV module: libcurl for HTTP (TLS verified, the password from the netrc file named), expat
// with namespaces for WebDAV's multistatus.
#include "CalDav.h"

#include <curl/curl.h>
#include <expat.h>
#include <strings.h>

#include <memory>

namespace {

struct Answer {
    long status = 0;
    std::string body, etag;
};

// The part of a URL from its scheme to its host, and the path after it.
std::pair<std::string, std::string> OriginAndPath(const std::string& url)
{
    const std::size_t start = url.find("://"), slash = start == std::string::npos ? 0 : url.find('/', start + 3);
    if (slash == std::string::npos)
        return {url, "/"};
    return {url.substr(0, slash), url.substr(slash)};
}

size_t Collect(char* data, size_t size, size_t count, void* into)
{
    static_cast<std::string*>(into)->append(data, size * count);
    return size * count;
}

size_t ReadEtag(char* data, size_t size, size_t count, void* into)
{
    const std::string line(data, size * count);
    if (line.size() > 5 && strncasecmp(line.c_str(), "etag:", 5) == 0) {
        const std::size_t first = line.find_first_not_of(" \t", 5), last = line.find_last_not_of(" \t\r\n");
        if (first != std::string::npos && last >= first)
            *static_cast<std::string*>(into) = line.substr(first, last - first + 1);
    }
    return size * count;
}

// One request; the answer, or why there was none (no connection, a certificate refused, a timeout).
Result<Answer> Send(const CalDavAccount& account, const std::string& method, const std::string& url,
                    const std::string& body, const std::vector<std::string>& headers)
{
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> list(nullptr, curl_slist_free_all);
    for (const std::string& header : headers)
        list.reset(curl_slist_append(list.release(), header.c_str()));
    Answer answer;
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, method.c_str());
    if (!body.empty() || method == "PUT") {
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    }
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, list.get());
    curl_easy_setopt(c, CURLOPT_NETRC, long(CURL_NETRC_REQUIRED));
    curl_easy_setopt(c, CURLOPT_NETRC_FILE, account.netrc.c_str());
    if (!account.user.empty())
        curl_easy_setopt(c, CURLOPT_USERNAME, account.user.c_str());
    curl_easy_setopt(c, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC | CURLAUTH_DIGEST));
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);  // a redirect is told, never followed with the password
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 60L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &answer.body);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, ReadEtag);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &answer.etag);
    if (const CURLcode code = curl_easy_perform(c); code != CURLE_OK)
        return Result<Answer>::Failed("no se pudo hablar con " + OriginAndPath(url).first + ": " + curl_easy_strerror(code));
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &answer.status);
    return Result<Answer>::Of(std::move(answer));
}

// What an answer that is not a success says to the user.
std::string Refused(const Answer& answer, const std::string& what)
{
    switch (answer.status) {
    case 401: return "el servidor no aceptó el usuario o la contraseña (HTTP 401)";
    case 403: return "el servidor no permite " + what + " (HTTP 403)";
    case 404: return "el servidor no tiene " + what + " (HTTP 404)";
    case 412: return "otro programa cambió " + what + " al mismo tiempo; no se escribió encima: intente de nuevo";
    case 301: case 302: case 307: case 308: return "el servidor envía a otra dirección; dé la dirección nueva";
    default: return "el servidor no aceptó " + what + " (HTTP " + std::to_string(answer.status) + ")";
    }
}

// WebDAV's multistatus as expat reads it with namespaces ("DAV: href"): each response's href, ETag
// and whether it is a collection.
struct Multistatus {
    std::vector<CalDavMember> members;
    std::vector<bool> collections;
    std::string text;
    bool inResponse = false;

    static void Start(void* self, const XML_Char* name, const XML_Char**)
    {
        auto* m = static_cast<Multistatus*>(self);
        const std::string element = name;
        m->text.clear();
        if (element == "DAV: response") {
            m->members.emplace_back();
            m->collections.push_back(false);
            m->inResponse = true;
        } else if (element == "DAV: collection" && m->inResponse) {
            m->collections.back() = true;
        }
    }
    static void End(void* self, const XML_Char* name)
    {
        auto* m = static_cast<Multistatus*>(self);
        const std::string element = name;
        if (element == "DAV: href" && m->inResponse)
            m->members.back().href = m->text;
        else if (element == "DAV: getetag" && m->inResponse)
            m->members.back().etag = m->text;
        else if (element == "DAV: response")
            m->inResponse = false;
    }
    static void Text(void* self, const XML_Char* data, int length) { static_cast<Multistatus*>(self)->text.append(data, std::size_t(length)); }
};

std::optional<Multistatus> ParseMultistatus(const std::string& body)
{
    std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreateNS("UTF-8", ' '), XML_ParserFree);
    Multistatus result;
    XML_SetUserData(parser.get(), &result);
    XML_SetElementHandler(parser.get(), Multistatus::Start, Multistatus::End);
    XML_SetCharacterDataHandler(parser.get(), Multistatus::Text);
    if (XML_Parse(parser.get(), body.data(), int(body.size()), XML_TRUE) != XML_STATUS_OK)
        return std::nullopt;
    return result;
}

const char* const PropfindBody = "<?xml version=\"1.0\" encoding=\"utf-8\"?><d:propfind xmlns:d=\"DAV:\"><d:prop>"
                                 "<d:getetag/><d:resourcetype/></d:prop></d:propfind>";

Result<std::vector<CalDavMember>> Members(const CalDavAccount& account, bool make)
{
    using Listed = Result<std::vector<CalDavMember>>;
    const std::vector<std::string> headers{"Depth: 1", "Content-Type: application/xml; charset=utf-8"};
    Result<Answer> listed = Send(account, "PROPFIND", account.url, PropfindBody, headers);
    if (listed.value && listed.value->status == 404 && make) {
        const Result<Answer> made = Send(account, "MKCALENDAR", account.url, {}, {});
        if (!made.value)
            return Listed::Failed(made.failure);
        if (made.value->status != 201)
            return Listed::Failed(Refused(*made.value, "crear el calendario " + account.url));
        return Listed::Of({});
    }
    if (!listed.value)
        return Listed::Failed(listed.failure);
    if (listed.value->status != 207)
        return Listed::Failed(Refused(*listed.value, "el calendario " + account.url));
    const std::optional<Multistatus> parsed = ParseMultistatus(listed.value->body);
    if (!parsed)
        return Listed::Failed(account.url + " no respondió como un servidor CalDAV (su respuesta no es XML)");
    std::vector<CalDavMember> members;
    for (std::size_t i = 0; i < parsed->members.size(); ++i)
        if (!parsed->collections[i] && !parsed->members[i].href.empty())
            members.push_back(parsed->members[i]);
    return Listed::Of(std::move(members));
}

Result<std::string> Get(const CalDavAccount& account, const std::string& href)
{
    const Result<Answer> got = Send(account, "GET", OriginAndPath(account.url).first + href, {}, {});
    if (!got.value)
        return Result<std::string>::Failed(got.failure);
    if (got.value->status != 200)
        return Result<std::string>::Failed(Refused(*got.value, href));
    return Result<std::string>::Of(std::move(got.value->body));
}

// The ETag of one member, where a write's answer gave none.
std::string EtagOf(const CalDavAccount& account, const std::string& url)
{
    const Result<Answer> listed =
        Send(account, "PROPFIND", url, PropfindBody, {"Depth: 0", "Content-Type: application/xml; charset=utf-8"});
    if (!listed.value || listed.value->status != 207)
        return {};
    const std::optional<Multistatus> parsed = ParseMultistatus(listed.value->body);
    return parsed && !parsed->members.empty() ? parsed->members.front().etag : std::string();
}

Result<std::string> Put(const CalDavAccount& account, const std::string& name, const std::string& text,
                        const std::string& etag)
{
    const std::string url = account.url + name;
    const Result<Answer> put = Send(account, "PUT", url, text,
                                    {"Content-Type: text/calendar; charset=utf-8",
                                     etag.empty() ? std::string("If-None-Match: *") : "If-Match: " + etag});
    if (!put.value)
        return Result<std::string>::Failed(put.failure);
    if (put.value->status != 201 && put.value->status != 204 && put.value->status != 200)
        return Result<std::string>::Failed(Refused(*put.value, name));
    return Result<std::string>::Of(put.value->etag.empty() ? EtagOf(account, url) : put.value->etag);
}

Outcome Remove(const CalDavAccount& account, const std::string& href, const std::string& etag)
{
    const Result<Answer> removed =
        Send(account, "DELETE", OriginAndPath(account.url).first + href, {}, {"If-Match: " + etag});
    if (!removed.value)
        return Outcome::Failed(removed.failure);
    if (removed.value->status != 204 && removed.value->status != 200 && removed.value->status != 404)
        return Outcome::Failed(Refused(*removed.value, href));
    return Outcome::Done();
}

const CalDavClient Client{Members, Get, Put, Remove};

}  // namespace

const CalDavClient* ostaril_caldav_client()
{
    static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    return started == CURLE_OK ? &Client : nullptr;
}
