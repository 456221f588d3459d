// The readable type name of an exception, for error reports and log lines.
#pragma once

#include <exception>
#include <string>

std::string exceptionTypeName(const std::exception& error);
