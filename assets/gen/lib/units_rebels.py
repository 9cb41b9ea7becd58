"""Neutral and rebel units, ids 8 to 25, in earth and iron."""
