// MyEventParam: an event parameter list record. Kept for the bus's transport form; no
// event of the game carries one.
#pragma once

#include <any>
#include <string>
#include <vector>

class MyEventParam {
public:
    explicit MyEventParam(std::string valueType = "8", std::vector<std::any> body = {})
        : _valueType(std::move(valueType)), _body(std::move(body)) {}
    const std::string& getValueTypeString() const { return _valueType; }
    const std::vector<std::any>& getBody() const { return _body; }

    std::string _valueType;
    std::vector<std::any> _body;
};
