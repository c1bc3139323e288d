-- The fiscal file reads one printer's coupons of one movement day, and its other documents
-- by the Z reduction they fall under.
create index nfp_e14_dia on nfp_e14 (st_ecf, st_dt_inicio_emissao);
create index nfp_e16_crz on nfp_e16 (de_ecf, de_num_crz);
