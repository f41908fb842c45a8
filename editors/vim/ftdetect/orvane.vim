" Orvane scripts
autocmd BufRead,BufNewFile *.ovc setfiletype orvane
