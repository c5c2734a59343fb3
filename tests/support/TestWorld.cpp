// The headless test world fixture lands here.
