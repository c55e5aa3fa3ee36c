// ObjectText: the text form of an event argument or table value (integers in decimal,
// floats in their shortest round-trip form, booleans as True/False, none as empty).
#pragma once

#include <any>
#include <string>

std::string ObjectText(const std::any& value);
