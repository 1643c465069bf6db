#pragma once
// IsOpenableAddress: whether a text may be handed to the system to open as an
// address. Only web and mail addresses (http://, https://, mailto: followed
// by something, scheme in any case) qualify: file paths, programs and other
// protocol handlers could run code. Every window layer's LaunchUrl asks it
// first. Any thread.

bool IsOpenableAddress(const char* url);
