-- Start-up: the smallest program that prints, to time and weigh the runtime itself.
print(1)
