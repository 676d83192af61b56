// Fixed settings of the plug-in, kept in one place.
#pragma once

// Where users send files that the plug-in cannot read, named in messages that ask them to.
constexpr char kSupportAddress[] = "support@quillmorph.example";
