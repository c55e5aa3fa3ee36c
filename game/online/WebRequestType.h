// WebRequestType: the method of a backend request; its name is the method text sent.
#pragma once

#include "engine/net/HttpRequest.h"

// Names the request methods and maps each one to its text and to the engine's own method value.
enum class WebRequestType { POST = 0, PUT = 1, GET = 2 };

inline const char* WebRequestTypeName(WebRequestType type) {
    switch (type) {
        case WebRequestType::POST:
            return "POST";
        case WebRequestType::PUT:
            return "PUT";
        case WebRequestType::GET:
            return "GET";
    }
    // Reached only by a value cast from outside the enumeration, which is then treated as GET.
    return "GET";
}

inline engine::HttpMethod ToHttpMethod(WebRequestType type) {
    switch (type) {
        case WebRequestType::POST:
            return engine::HttpMethod::Post;
        case WebRequestType::PUT:
            return engine::HttpMethod::Put;
        case WebRequestType::GET:
            return engine::HttpMethod::Get;
    }
    // Same fallback as the text version, so both mappings agree.
    return engine::HttpMethod::Get;
}
