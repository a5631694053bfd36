#pragma once

// The window of receipt lines the grid shows. Up to ten lines the grid shows them all; a longer
// receipt shows the nine lines from `rigaFineGriglia` - 9 on, and the scroll keys move that start
// one line at a time. Line numbers have no gaps, so the window is a range of `bns`.
class FinestraGriglia {
public:
    // After a reload of a receipt of `numeroRighe` lines.
    void ricarica(int numeroRighe)
    {
        rigaFineGriglia_ = numeroRighe + 1;
        ristretta_ = numeroRighe > 10;
    }

    // After a line was removed and the `numeroRighe` lines left renumbered: the last ten lines
    // (every line when there are ten or fewer).
    void rinumera(int numeroRighe)
    {
        rigaFineGriglia_ = numeroRighe;
        ristretta_ = numeroRighe > 10;
    }

    // `suw`: one line up; false when the window is at the top.
    bool sali()
    {
        if (rigaFineGriglia_ <= 10) return false;
        --rigaFineGriglia_;
        ristretta_ = true;
        return true;
    }

    // `giuw`: one line down while lines follow; `numeroRiga` is the number of the next line.
    bool scendi(int numeroRiga)
    {
        if (rigaFineGriglia_ >= numeroRiga || numeroRiga <= 10) return false;
        ++rigaFineGriglia_;
        ristretta_ = true;
        return true;
    }

    int rigaFineGriglia() const { return rigaFineGriglia_; }
    // The first line shown; 0 when the grid shows every line.
    int primaRigaMostrata() const { return ristretta_ ? rigaFineGriglia_ - 9 : 0; }

private:
    int rigaFineGriglia_ = 1;
    bool ristretta_ = false;
};
