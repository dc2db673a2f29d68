#pragma once
// The three looks of a head region: eyes open, eyes shut, mouth open.

enum class FaceMood { open, blink, talk };
