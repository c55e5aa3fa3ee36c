// TovanUrl: which of the two backends receives the telemetry and the remote values.
#pragma once

enum class TovanUrl { DevServer = 0, ProdServer = 1 };
