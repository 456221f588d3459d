// The card library's C calls (placeholder declarations).
#pragma once
