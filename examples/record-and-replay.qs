# Turns the three texts of sample.svg into JAN barcodes: the first run is
# recorded with its dialog answers, the other two replay it unattended.
# Run it from the repository's folder (paths are taken from the folder it runs
# in; it writes sample-barcodes.svg, .pdf and .png there):
#
#   quennet script examples/record-and-replay.qs

open examples/sample.svg

# Art numbers are those `quennet list` shows. Converting the last text first
# keeps the numbers of the texts before it.
select 3
record start
filter Quennet_JAN_CS3 --dialog "Magnification (%)=120; ok"
record stop

select 2
replay 1
select 1
replay 1

save sample-barcodes.svg
export sample-barcodes.pdf
export sample-barcodes.png --dpi 150
