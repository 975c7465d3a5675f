// Identifiers of tarn.exe's own resources (the forms' come from their generated headers).
#pragma once

#define IDI_TARN 1
