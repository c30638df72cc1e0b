#pragma once

// A sprite of a character's archive, by its group and item numbers, as archives and screen layouts name it.
struct SpriteNumber
{
    int group = 0;
    int item = 0;

    bool operator==(const SpriteNumber& other) const { return group == other.group && item == other.item; }
    bool operator!=(const SpriteNumber& other) const { return !(*this == other); }
};
