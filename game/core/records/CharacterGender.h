/*
 * Tells two genders apart by fixed numbers, 0 and 1.
 */
#pragma once

enum class CharacterGender : int { Male = 0, Female = 1 };
